#version 330
// The point light of normals.frag, with the surface normal taken from the normal map.
in vec2 surfaceUv;
in vec3 toLight_tangentspace;
in vec3 toEye_tangentspace;
in float lightDistance;

uniform sampler2D colorTexture;
uniform sampler2D normalTexture;

out vec4 fragColor;

const float ambient = 0.35;
const float specularStrength = 0.3;
const float falloff = 0.004;
const float surfaceAlpha = 0.6;

void main() {
    vec3 base = texture(colorTexture, surfaceUv).rgb;
    vec3 n = normalize(texture(normalTexture, surfaceUv).rgb * 2.0 - 1.0);
    vec3 l = normalize(toLight_tangentspace);
    vec3 e = normalize(toEye_tangentspace);
    float attenuation = 1.0 / (1.0 + falloff * lightDistance * lightDistance);
    float diffuse = max(dot(n, l), 0.0) * attenuation;
    // The 16th power by four squarings: pow costs a log and an exp per fragment.
    float highlight = max(dot(e, reflect(-l, n)), 0.0);
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    float specular = highlight * highlight * attenuation;
    fragColor = vec4(base * (ambient + diffuse) + specularStrength * specular, surfaceAlpha);
}
