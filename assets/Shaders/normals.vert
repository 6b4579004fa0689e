#version 330
// Textured objects lit by the scene's point light. Every object program shares these
// attribute locations, so a mesh set up with any of them draws with all of them.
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
out float lightDistance;

void main() {
    vec4 position_worldspace = modelMatrix * vec4(position_modelspace, 1.0);
    vec4 position_cameraspace = viewMatrix * position_worldspace;
    gl_Position = projectionMatrix * position_cameraspace;

    toEye_cameraspace = -position_cameraspace.xyz;
    toLight_cameraspace = (viewMatrix * vec4(LightPosition_worldspace, 1.0)).xyz - position_cameraspace.xyz;
    // Model matrices only translate and rotate, so the normal needs no inverse transpose.
    normal_cameraspace = mat3(viewMatrix) * mat3(modelMatrix) * normal_modelspace;
    lightDistance = distance(position_worldspace.xyz, LightPosition_worldspace);
    surfaceUv = uv;
}
