#pragma once
#include <string>

#include "gl/decoded_image.h"

// A mipmapped 2D texture read from an image file. A file that cannot be read leaves an empty
// texture (width and height 0) and the game goes on.
class Texture {
  public:
    explicit Texture(const std::string& path);
    // From an image already read (possibly on another thread); prints what reading it printed.
    explicit Texture(const DecodedImage& image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Binds to texture unit `unit` (an index) and applies the current sampling mode.
    // Magnified texels are filtered bilinearly, or taken nearest where asked.
    void bind(int unit, bool nearestMagnification = false) const;

    unsigned int handle = 0;
    int width = 0;
    int height = 0;
    std::string consoleText; // what reading its file printed
};
