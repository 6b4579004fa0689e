#version 330
// Normal-mapped objects: light and eye directions go into tangent space here, so the
// fragment shader only reads the map.
layout(location = 0) in vec3 position_modelspace;
layout(location = 1) in vec3 normal_modelspace;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bitangent;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;
uniform vec3 LightPosition_worldspace;

out vec2 surfaceUv;
out vec3 toLight_tangentspace;
out vec3 toEye_tangentspace;
out float lightDistance;

void main() {
    vec4 position_worldspace = modelMatrix * vec4(position_modelspace, 1.0);
    vec4 position_cameraspace = viewMatrix * position_worldspace;
    gl_Position = projectionMatrix * position_cameraspace;

    mat3 modelView = mat3(viewMatrix) * mat3(modelMatrix);
    // Rows of the camera-to-tangent rotation.
    mat3 toTangent = transpose(mat3(normalize(modelView * tangent), normalize(modelView * bitangent),
                                    normalize(modelView * normal_modelspace)));
    vec3 toEye = -position_cameraspace.xyz;
    vec3 toLight = (viewMatrix * vec4(LightPosition_worldspace, 1.0)).xyz - position_cameraspace.xyz;
    toLight_tangentspace = toTangent * toLight;
    toEye_tangentspace = toTangent * toEye;
    lightDistance = distance(position_worldspace.xyz, LightPosition_worldspace);
    surfaceUv = uv;
}
