#pragma once
// The full-window picture shown until Enter.
class ShaderProgram;
class Texture;

extern Texture* openingTexture;
extern ShaderProgram* openingProgram;
extern unsigned int openingVertexBuffer;
extern unsigned int openingUvBuffer;
extern const char* const openingPicturePath;

void setupOpeningScreen();
void drawOpeningScreen();
