#version 330
// A window-filling quad, as given: no matrices.
layout(location = 0) in vec3 position_modelspace;
layout(location = 2) in vec2 uv;
out vec2 UV;

void main() {
    gl_Position = vec4(position_modelspace, 1.0);
    UV = uv;
}
