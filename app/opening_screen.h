#pragma once
// The full-window picture shown until Enter.
#include <memory>

class ShaderProgram;
class Texture;

extern const char* const openingPicturePath;

class OpeningScreen {
  public:
    // Starts reading the level's images and models ahead, then makes the picture's texture,
    // program and quad.
    OpeningScreen();
    ~OpeningScreen();
    OpeningScreen(const OpeningScreen&) = delete;
    OpeningScreen& operator=(const OpeningScreen&) = delete;

    void draw() const;

  private:
    std::unique_ptr<Texture> texture;
    std::unique_ptr<ShaderProgram> program;
    unsigned int vertexBuffer = 0;
    unsigned int uvBuffer = 0;
};
