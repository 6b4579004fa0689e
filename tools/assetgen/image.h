#pragma once
// Pictures as the generator paints them: linear RGB in [0, 1], row 0 at the top. The writer
// turns them into the files the game reads (there the bottom row comes first, v = 0).
#include <glm/glm.hpp>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<glm::vec3> pixels;

    glm::vec3& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const glm::vec3& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// A grey value per pixel (heights, masks), same layout as Image.
struct Field {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float& at(int x, int y) { return values[std::size_t(y) * width + x]; }
    float at(int x, int y) const { return values[std::size_t(y) * width + x]; }
    float wrapped(int x, int y) const;
};

Image makeImage(int width, int height, glm::vec3 colour);
Field makeField(int width, int height, float value = 0.0f);

// Bilinear sample at pixel coordinates (pixel centres at +0.5), clamped at the border.
glm::vec3 sample(const Image& image, float x, float y);

// Scaled to a new size by averaging the source area under each target pixel.
Image resized(const Image& image, int width, int height);

// Copies `part` into `image` with its top-left corner at (x, y).
void paste(Image& image, const Image& part, int x, int y);

// Tangent-space normal map (x along u, y along v, z out of the surface) from a height field;
// `strength` scales the slopes. `wrap` treats the field as tiling.
Image normalMapFromHeight(const Field& height, float strength, bool wrap);

// Multiplies every pixel by (1 - amount * shade), a darkening from a field.
void shadeByField(Image& image, const Field& field, float amount);

// The brightness of an image as a field, and a soft box blur of a field.
Field fieldFromImage(const Image& image);
Field blurred(const Field& field, int radius);

// Repeats `tile` over a new image, `repeatsX` by `repeatsY` times (bilinear, wrapping).
Image tiled(const Image& tile, int width, int height, float repeatsX, float repeatsY);
