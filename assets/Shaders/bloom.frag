#version 330
// A warm glow: the texture brightened towards white, strongest where the wall is seen edge-on.
in vec2 surfaceUv;
in vec3 normal_cameraspace;
in vec3 toEye_cameraspace;
in vec3 toLight_cameraspace;

uniform sampler2D colorTexture;

out vec4 fragColor;

const vec3 glowColour = vec3(1.0, 0.85, 0.55);

void main() {
    vec3 base = texture(colorTexture, surfaceUv).rgb;
    vec3 n = normalize(normal_cameraspace);
    float facing = abs(dot(n, normalize(toEye_cameraspace)));
    float diffuse = max(dot(n, normalize(toLight_cameraspace)), 0.0);
    float rim = 1.0 - facing;
    vec3 lit = base * (0.6 + 0.4 * diffuse);
    fragColor = vec4(mix(lit, glowColour, 0.45 + 0.4 * rim), 1.0);
}
