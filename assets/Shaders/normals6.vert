#version 330
// A riddle wall or floor under its room's spot light, with the light-space coordinates
// the shadow test needs.
layout(location = 0) in vec3 position_modelspace;
layout(location = 1) in vec3 normal_modelspace;
layout(location = 2) in vec2 uv;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;
uniform mat4 DepthBiasMVP; // model space to shadow-map texture space
uniform mat4 gLightWVP;    // model space to the light's clip space
uniform vec3 lightDirection; // where the spot light shines, not normalised
uniform float outercone;     // full opening angles in degrees
uniform float innercone;

out vec2 surfaceUv;
out vec3 position_worldspace;
out vec3 normal_worldspace;
out vec4 shadowCoord;
out vec4 lightClip;
// The same for every fragment: worked out here once a vertex instead of once a fragment.
flat out vec2 coneCosines;
flat out vec3 lightAxis;

void main() {
    vec4 position = vec4(position_modelspace, 1.0);
    vec4 world = modelMatrix * position;
    gl_Position = projectionMatrix * viewMatrix * world;
    position_worldspace = world.xyz;
    normal_worldspace = mat3(modelMatrix) * normal_modelspace;
    shadowCoord = DepthBiasMVP * position;
    lightClip = gLightWVP * position;
    surfaceUv = uv;
    coneCosines = vec2(cos(radians(outercone * 0.5)), cos(radians(innercone * 0.5)));
    lightAxis = normalize(lightDirection);
}
