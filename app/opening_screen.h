#pragma once
// The full-window picture shown until Enter.
#include <memory>

class ShaderProgram;
class StartUpReading;
class Texture;

extern const char* const openingPicturePath;

class OpeningScreen {
  public:
    // The picture's texture (the first image `reading` holds), program and quad.
    explicit OpeningScreen(StartUpReading& reading);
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
