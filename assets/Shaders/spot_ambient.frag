#version 330
// The part of a spot-lit surface the cone cannot reach: normals6.frag's ambient term alone,
// which is all that shader leaves there (its spot factor is exactly 0), without its cone and
// shadow-map work.
in vec2 surfaceUv;

uniform sampler2D colorTexture;

out vec4 fragColor;

const float ambient = 0.2; // as in normals6.frag

void main() {
    vec3 base = texture(colorTexture, surfaceUv).rgb;
    fragColor = vec4(base * ambient, 1.0);
}
