#version 330
// The cheapest textured fragment: one sample, no lighting.
in vec2 UV;
uniform sampler2D colorTexture;
out vec4 fragColor;

void main() {
    fragColor = texture(colorTexture, UV);
}
