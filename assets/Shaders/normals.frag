#version 330
// Diffuse and specular light from one point light, over an ambient floor so the far rooms
// stay readable.
in vec2 surfaceUv;
in vec3 normal_cameraspace;
in vec3 toEye_cameraspace;
in vec3 toLight_cameraspace;
in float lightDistance;

uniform sampler2D colorTexture;

out vec4 fragColor;

const float ambient = 0.35;
const float specularStrength = 0.25;
const float falloff = 0.004; // gentle: the light at (4, 4, 10) has to reach every room
// Below 1 so the glass (and every object while whole-frame blending is on) lets the scene through.
const float surfaceAlpha = 0.6;

void main() {
    vec3 base = texture(colorTexture, surfaceUv).rgb;
    vec3 n = normalize(normal_cameraspace);
    vec3 l = normalize(toLight_cameraspace);
    vec3 e = normalize(toEye_cameraspace);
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
