#version 330
// The cheapest fragment at all: no texture, no lighting.
in vec2 UV;
out vec4 fragColor;

void main() {
    fragColor = vec4(UV, 0.5, 1.0);
}
