#version 330
// The glyph's red channel is its coverage: the colour is textColor, the coverage its alpha.
in vec2 glyphUv;

uniform sampler2D glyphTexture; // unit 0
uniform vec3 textColor;

out vec4 fragColor;

void main() { fragColor = vec4(textColor, texture(glyphTexture, glyphUv).r); }
