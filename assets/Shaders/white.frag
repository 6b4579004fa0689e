#version 330
// The exit plane: plain bright white, whatever the light.
out vec4 fragColor;

void main() { fragColor = vec4(1.0); }
