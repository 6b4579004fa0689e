#version 330
// Spot light with a soft cone and filtered shadows.
//
// "outercone" and "innercone" are the FULL opening angles of the cone in degrees (60 and 20):
// the light is full inside 10 degrees of its axis and fades out smoothly by 30 degrees. So the
// lit patch fits the 45-degree shadow-map frustum, apart from its faint rim near the corners,
// which is lit without a shadow test.
in vec2 surfaceUv;
in vec3 position_worldspace;
in vec3 normal_worldspace;
in vec4 shadowCoord;
in vec4 lightClip;
flat in vec2 coneCosines;    // cosines of the outer and inner half-angles
flat in vec3 lightAxis;      // lightDirection normalised

uniform vec3 LightSpacePos;  // the light's world position
uniform sampler2D colorTexture;
uniform sampler2DShadow shadowMap;

out vec4 fragColor;

const float ambient = 0.2;
const float spotStrength = 1.0; // peaks near the texture's own colour: riddles stay readable

bool insideLightFrustum() {
    return lightClip.w > 0.0 && all(lessThan(abs(lightClip.xyz), vec3(lightClip.w)));
}

// One bilinear comparison tap: a 2 x 2 texel filter, so shadow edges are smooth without being
// blurred. The software renderer runs every tap for every fragment of the wall and floor, lit
// patch or not, and four taps cost a tenth of the whole frame.
float visibility() {
    if (!insideLightFrustum())
        return 1.0;
    return texture(shadowMap, shadowCoord.xyz / shadowCoord.w);
}

void main() {
    vec3 base = texture(colorTexture, surfaceUv).rgb;
    vec3 fromLight = normalize(position_worldspace - LightSpacePos);
    float spot = smoothstep(coneCosines.x, coneCosines.y, dot(fromLight, lightAxis));
    // Both faces: the riddle walls' front may face either way in the model.
    float diffuse = abs(dot(normalize(normal_worldspace), fromLight));
    // No branch for fragments outside the cone: the software renderer would run both sides of it
    // anyway, and there `spot` is 0 and leaves the ambient light as it is.
    float light = ambient + spotStrength * spot * diffuse * visibility();
    fragColor = vec4(base * light, 1.0);
}
