#version 330
// The glowing exit walls: lit like every object, plus the view angle for the glow's rim.
layout(location = 0) in vec3 position_modelspace;
layout(location = 1) in vec3 normal_modelspace;
layout(location = 2) in vec2 uv;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;
uniform vec3 LightPosition_worldspace;

out vec2 surfaceUv;
out vec3 normal_cameraspace;
out vec3 toEye_cameraspace;
out vec3 toLight_cameraspace;

void main() {
    vec4 position_cameraspace = viewMatrix * modelMatrix * vec4(position_modelspace, 1.0);
    gl_Position = projectionMatrix * position_cameraspace;
    toEye_cameraspace = -position_cameraspace.xyz;
    toLight_cameraspace = (viewMatrix * vec4(LightPosition_worldspace, 1.0)).xyz - position_cameraspace.xyz;
    normal_cameraspace = mat3(viewMatrix) * mat3(modelMatrix) * normal_modelspace;
    surfaceUv = uv;
}
