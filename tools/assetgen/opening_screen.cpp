/*
 * Paints the opening picture from back to front in fixed design pixels, with y growing downwards:
 * background, doorway, title, premise, controls and the prompt. Later steps cover earlier ones, so
 * their order matters. The finished design is then squeezed into a square and turned for storage
 * in a separate step.
 */
#include "assetgen/opening_screen.h"

#include "assetgen/noise.h"
#include "assetgen/shapes.h"
#include "assetgen/story.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int designWidth = 1280;
constexpr int designHeight = 768;
const glm::vec3 gold(0.98f, 0.8f, 0.28f);

void paintStar(Image& image, glm::vec2 centre, float radius, glm::vec3 colour, float alpha) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Points are 36 degrees apart and alternate between the outer and inner radius. Starting
        // at -90 degrees puts the first tip upwards, since y grows downwards.
        float angle = -1.5707963f + 3.14159265f * i / 5;
        float r = i % 2 == 0 ? radius : radius * 0.42f;
        points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    fillPolygon(image, points, colour, alpha);
}

void paintBackground(Image& image) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            float u = float(x) / image.width, v = float(y) / image.height;
            glm::vec3 top(0.05f, 0.05f, 0.12f), bottom(0.13f, 0.07f, 0.16f);
            glm::vec3 colour = glm::mix(top, bottom, v);
            float haze = fractalNoise(u, v, 3, 4, 301);
            float dx = u - 0.5f, dy = v - 0.5f;
            // Darkens towards the edges: the centre keeps 1.0, while a corner has dx * dx + dy *
            // dy = 0.5 and so keeps 0.7.
            float vignette = 1.0f - 0.6f * (dx * dx + dy * dy);
            image.at(x, y) = colour * (1.0f + 0.25f * haze) * vignette;
        }
    Random random(302);
    // All dots draw from one generator, so adding or removing a draw inside the loop moves every
    // later dot.
    for (int i = 0; i < 140; ++i) {
        glm::vec2 p(random.range(0, designWidth), random.range(0, designHeight));
        fillCircle(image, p, random.range(0.6f, 1.8f), glm::vec3(0.9f, 0.9f, 1.0f), random.range(0.2f, 0.7f));
    }
    paintStar(image, {1150, 118}, 46, gold, 0.85f);
    paintStar(image, {1048, 70}, 20, gold, 0.6f);
    paintStar(image, {90, 690}, 26, gold, 0.5f);
}

// A door standing ajar, light falling through: the game's promise in one shape.
void paintDoorway(Image& image) {
    const glm::vec2 min(96, 338), max(226, 600);
    fillRect(image, min.x - 10, min.y - 10, max.x + 10, max.y, glm::vec3(0.32f, 0.24f, 0.2f));
    fillRect(image, min.x, min.y, max.x, max.y, glm::vec3(1.0f, 0.95f, 0.78f));
    // The leaf hangs on the left edge and covers 70 of the opening's 130 pixels. Its free edge is
    // shifted down at both ends to suggest depth, and the bright rectangle stays visible to its
    // right.
    fillPolygon(image, {{min.x, min.y}, {min.x + 70, min.y + 26}, {min.x + 70, max.y + 14}, {min.x, max.y}},
                glm::vec3(0.45f, 0.3f, 0.2f));
    fillCircle(image, {min.x + 58, (min.y + max.y) * 0.5f + 10}, 5, gold);
    // The light starts at the uncovered part of the threshold and slants right across the floor;
    // the low alpha lets the background show through.
    fillPolygon(image, {{min.x + 70, max.y}, {max.x, max.y}, {max.x + 110, 700}, {min.x + 110, 700}},
                glm::vec3(1.0f, 0.9f, 0.6f), 0.12f);
}

// The actions share one size, the largest up to 24 pixels at which the longest of them still
// ends inside the panel.
int actionPixelSize(TextDrawer& font, float availableWidth) {
    int size = 24;
    // If 13 is still too wide, the loop ends at 12, which is returned without being measured.
    for (; size > 12; --size) {
        float widest = 0;
        for (const auto& control : story::controls)
            widest = std::max(widest, font.measure(control.action, {size}));
        if (widest <= availableWidth)
            break;
    }
    return size;
}

void paintControls(Image& image, FontSet& fonts) {
    const float left = 730, keyColumn = 760, actionColumn = 900, panelRight = 1240, padding = 20;
    fillRoundedRect(image, {left - 30, 150}, {panelRight, 720}, 18, glm::vec3(0.0f), 0.35f);
    fonts.bold.draw(image, "Controls", left, 200, {36, gold});
    // The text may use 1240 - 20 - 900 = 320 pixels.
    const int actionSize = actionPixelSize(fonts.regular, panelRight - padding - actionColumn);
    float baseline = 252;
    for (const auto& control : story::controls) {
        fonts.bold.draw(image, control.keys, keyColumn, baseline, {24, gold});
        fonts.regular.draw(image, control.action, actionColumn, baseline, {actionSize, glm::vec3(0.92f)});
        // Thirteen rows fit: the last baseline is 252 + 12 * 38 = 708, just above the panel's
        // lower edge at 720.
        baseline += 38;
    }
}

} // namespace

Image openingScreenDesign(FontSet& fonts) {
    Image image = makeImage(designWidth, designHeight, glm::vec3(0.0f));
    paintBackground(image);
    paintDoorway(image);
    // The half-transparent black copy, 6 pixels right and down, is a shadow and has to be drawn
    // before the gold title.
    fonts.bold.draw(image, story::title, 70, 170, {124, glm::vec3(0.0f), 0.5f});
    fonts.bold.draw(image, story::title, 64, 164, {124, gold});
    strokeLine(image, {70, 196}, {600, 196}, 3, gold, 0.7f);
    fonts.regular.drawParagraph(image, story::premise, 270, 250, 400, 34, {24, glm::vec3(0.88f)});
    paintControls(image, fonts);
    fonts.bold.draw(image, story::pressEnter, 460, 690, {46, glm::vec3(1.0f, 0.95f, 0.6f)}, Align::Centre);
    return image;
}

Image openingScreenTexture(const Image& design, int size) {
    // Width and height are scaled by different factors, so the square looks distorted until it is
    // stretched over the screen again.
    Image square = resized(design, size, size);
    // A second image is needed because turning in place would overwrite pixels still to be read.
    // With size 4, stored (0, 0) comes from square (3, 3), the bottom right, and stored (3, 0)
    // from (3, 0), the top right.
    Image stored = makeImage(size, size, glm::vec3(0.0f));
    // Stored column c holds the screen's row counted from the bottom (u = screen y), stored row
    // r the screen's column counted from the right (v = screen x, with v = 0 at the bottom row).
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            stored.at(column, row) = square.at(size - 1 - row, size - 1 - column);
    return stored;
}
