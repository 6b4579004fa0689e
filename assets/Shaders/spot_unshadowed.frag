#version 330
// A spot-lit surface where no caster's shadow can fall: normals6.frag with its shadow tap's
// result, 1 there, taken from a uniform, so the light is summed in the same steps and the bytes
// are the same, without the tap that costs a third of the lit surface.
in vec2 surfaceUv;
in vec3 position_worldspace;
in vec3 normal_worldspace;
flat in vec2 coneCosines;
flat in vec3 lightAxis;

uniform vec3 LightSpacePos;
uniform sampler2D colorTexture;
uniform float visibility; // 1

out vec4 fragColor;

const float ambient = 0.2;      // as in normals6.frag
const float spotStrength = 1.0;

void main() {
    vec3 base = texture(colorTexture, surfaceUv).rgb;
    vec3 fromLight = normalize(position_worldspace - LightSpacePos);
    float spot = smoothstep(coneCosines.x, coneCosines.y, dot(fromLight, lightAxis));
    float diffuse = abs(dot(normalize(normal_worldspace), fromLight));
    float light = ambient + spotStrength * spot * diffuse * visibility;
    fragColor = vec4(base * light, 1.0);
}
