/*
 * Provides the pixel operations that the painters build on: creating, sampling, scaling, tiling
 * and blurring pictures, and turning heights into normals. Pixel centres lie at +0.5, so the
 * interpolating functions subtract 0.5 before choosing neighbours. Functions that look beyond an
 * edge either clamp to the border or wrap to the opposite side, and that choice decides whether
 * the result can repeat without a seam.
 */
#include "assetgen/image.h"

#include <algorithm>
#include <cmath>

float Field::wrapped(int x, int y) const {
    // The remainder of a negative number is negative in C++, so the width is added and the
    // remainder taken again: at width 512, x = -1 becomes 511.
    x = ((x % width) + width) % width;
    y = ((y % height) + height) % height;
    return at(x, y);
}

Image makeImage(int width, int height, glm::vec3 colour) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width) * height, colour);
    return image;
}

Field makeField(int width, int height, float value) {
    Field field;
    field.width = width;
    field.height = height;
    field.values.assign(std::size_t(width) * height, value);
    return field;
}

glm::vec3 sample(const Image& image, float x, float y) {
    // At x = 1.0 this gives 0.5, an even mix of pixels 0 and 1. The image needs at least one
    // pixel, or the clamp's limits would cross.
    float fx = std::clamp(x - 0.5f, 0.0f, float(image.width - 1));
    float fy = std::clamp(y - 0.5f, 0.0f, float(image.height - 1));
    int x0 = int(fx), y0 = int(fy);
    int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
    float tx = fx - x0, ty = fy - y0;
    glm::vec3 top = glm::mix(image.at(x0, y0), image.at(x1, y0), tx);
    glm::vec3 bottom = glm::mix(image.at(x0, y1), image.at(x1, y1), tx);
    return glm::mix(top, bottom, ty);
}

Image resized(const Image& image, int width, int height) {
    Image out = makeImage(width, height, glm::vec3(0.0f));
    float scaleX = float(image.width) / width, scaleY = float(image.height) / height;
    // Enough samples per target pixel to cover the source area when shrinking.
    int samplesX = std::max(1, int(std::ceil(scaleX)) * 2),
        samplesY = std::max(1, int(std::ceil(scaleY)) * 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            glm::vec3 sum(0.0f);
            // Samples are spread evenly inside the target pixel and weigh the same. Shrinking 512
            // to 48 has a scale of 10.67, so 22 samples are taken along each axis.
            for (int j = 0; j < samplesY; ++j)
                for (int i = 0; i < samplesX; ++i)
                    sum += sample(image, (x + (i + 0.5f) / samplesX) * scaleX,
                                  (y + (j + 0.5f) / samplesY) * scaleY);
            out.at(x, y) = sum / float(samplesX * samplesY);
        }
    return out;
}

void paste(Image& image, const Image& part, int x, int y) {
    for (int j = 0; j < part.height; ++j)
        for (int i = 0; i < part.width; ++i)
            if (x + i >= 0 && x + i < image.width && y + j >= 0 && y + j < image.height)
                image.at(x + i, y + j) = part.at(i, j);
}

Image normalMapFromHeight(const Field& height, float strength, bool wrap) {
    Image out = makeImage(height.width, height.height, glm::vec3(0.5f, 0.5f, 1.0f));
    auto h = [&](int x, int y) {
        if (wrap)
            return height.wrapped(x, y);
        return height.at(std::clamp(x, 0, height.width - 1), std::clamp(y, 0, height.height - 1));
    };
    for (int y = 0; y < height.height; ++y)
        for (int x = 0; x < height.width; ++x) {
            // Rows run downwards while v runs upwards, hence the order of the y difference.
            float du = (h(x + 1, y) - h(x - 1, y)) * 0.5f;
            float dv = (h(x, y - 1) - h(x, y + 1)) * 0.5f;
            glm::vec3 n = glm::normalize(glm::vec3(-du * strength, -dv * strength, 1.0f));
            // Moves components from [-1, 1] into the colour range. A rise of 0.1 per pixel along u
            // at strength 5 gives about (0.28, 0.5, 0.95); flat ground gives (0.5, 0.5, 1).
            out.at(x, y) = n * 0.5f + 0.5f;
        }
    return out;
}

void shadeByField(Image& image, const Field& field, float amount) {
    // Pairs values by index, so the field must have the image's size. A field value of 0.5 with
    // amount 0.4 leaves 80% of the colour.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] *= 1.0f - amount * field.values[i];
}

Field fieldFromImage(const Image& image) {
    Field field = makeField(image.width, image.height);
    // A plain mean: the three channels weigh the same.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        field.values[i] = (image.pixels[i].r + image.pixels[i].g + image.pixels[i].b) / 3.0f;
    return field;
}

// Blurs rows first, then columns of that result, which equals a full square average at less cost:
// radius 2 reads 10 values per pixel instead of 25. Clamped reads repeat the border value, so the
// divisor stays right at the edges.
Field blurred(const Field& field, int radius) {
    Field horizontal = makeField(field.width, field.height), out = makeField(field.width, field.height);
    const float norm = 1.0f / float(2 * radius + 1);
    for (int y = 0; y < field.height; ++y)
        for (int x = 0; x < field.width; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k)
                sum += field.at(std::clamp(x + k, 0, field.width - 1), y);
            horizontal.at(x, y) = sum * norm;
        }
    for (int y = 0; y < field.height; ++y)
        for (int x = 0; x < field.width; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k)
                sum += horizontal.at(x, std::clamp(y + k, 0, field.height - 1));
            out.at(x, y) = sum * norm;
        }
    return out;
}

Image tiled(const Image& tile, int width, int height, float repeatsX, float repeatsY) {
    Image out = makeImage(width, height, glm::vec3(0.0f));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float tx = std::fmod((x + 0.5f) / width * repeatsX, 1.0f) * tile.width;
            float ty = std::fmod((y + 0.5f) / height * repeatsY, 1.0f) * tile.height;
            // Adding the tile size keeps the index positive near the start. In a tile 8 wide, tx =
            // 0.25 gives x0 = 7, x1 = 0 and fx = 0.75, blending across the seam. The repeat counts
            // must not be negative.
            int x0 = int(tx - 0.5f + tile.width) % tile.width,
                y0 = int(ty - 0.5f + tile.height) % tile.height;
            float fx = tx - 0.5f - std::floor(tx - 0.5f), fy = ty - 0.5f - std::floor(ty - 0.5f);
            int x1 = (x0 + 1) % tile.width, y1 = (y0 + 1) % tile.height;
            glm::vec3 top = glm::mix(tile.at(x0, y0), tile.at(x1, y0), fx);
            glm::vec3 bottom = glm::mix(tile.at(x0, y1), tile.at(x1, y1), fx);
            out.at(x, y) = glm::mix(top, bottom, fy);
        }
    return out;
}
