#version 330
// The glyph's red channel is its coverage: the colour is textColor, the coverage its alpha.
// In a small window a pixel spans several texels of the 48-pixel glyph, so its coverage is the
// mean of 4 x 4 samples spread over the pixel's own footprint: a stroke thinner than the pixel
// still counts for its share, and none falls between two samples.
in vec2 glyphUv;

uniform sampler2D glyphTexture; // unit 0
uniform vec3 textColor;

out vec4 fragColor;

const int samplesAcross = 4;

void main() {
    vec2 alongX = dFdx(glyphUv), alongY = dFdy(glyphUv);
    float coverage = 0.0;
    for (int i = 0; i < samplesAcross; ++i)
        for (int j = 0; j < samplesAcross; ++j) {
            vec2 at = (vec2(i, j) + 0.5) / float(samplesAcross) - 0.5;
            coverage += textureLod(glyphTexture, glyphUv + at.x * alongX + at.y * alongY, 0.0).r;
        }
    fragColor = vec4(textColor, coverage / float(samplesAcross * samplesAcross));
}
