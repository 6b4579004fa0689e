/*
 * Paints the icon and its rounded outline as two separate 512-pixel pictures, then shrinks both
 * the same way to the requested size. The first becomes the colour and the second the alpha, so
 * the outline gets soft edges without changing the design. Both paintings use the same 16 to 496
 * square and have to keep matching bounds.
 */
#include "assetgen/game_icon.h"

#include "assetgen/shapes.h"

#include <cmath>

namespace {

// The design is painted at this size, in its pixel coordinates.
constexpr int designSize = 512;

const glm::vec3 roomTop{0.07f, 0.09f, 0.32f};
const glm::vec3 roomBottom{0.02f, 0.03f, 0.13f};
const glm::vec3 exitLight{1.0f, 0.88f, 0.52f};
const glm::vec3 exitCore{1.0f, 0.98f, 0.9f};
const glm::vec3 doorWood{0.50f, 0.31f, 0.16f};
const glm::vec3 doorEdge{0.30f, 0.17f, 0.08f};
const glm::vec3 starYellow{1.0f, 0.82f, 0.15f};

// Ten points, 36 degrees apart, alternate between the outer and inner radius. With y running
// downwards, the negated cosine puts the first tip straight up: centre (396, 118) with outer
// radius 58 starts at (396, 60).
std::vector<glm::vec2> starPoints(glm::vec2 centre, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        float angle = float(i) * 3.14159265f / 5.0f;
        float radius = i % 2 == 0 ? outer : inner;
        points.push_back(centre + radius * glm::vec2(std::sin(angle), -std::cos(angle)));
    }
    return points;
}

Image paintDesign() {
    Image image = makeImage(designSize, designSize, glm::vec3(0.0f));
    const glm::vec2 min(16.0f), max(496.0f);
    // Each band is 480 / 32 = 15 pixels high. Dividing by 31 for the colour lets the last band
    // reach roomBottom exactly.
    for (int band = 0; band < 32; ++band) {
        float t = float(band) / 31.0f;
        float y0 = min.y + (max.y - min.y) * float(band) / 32.0f;
        float y1 = min.y + (max.y - min.y) * float(band + 1) / 32.0f;
        fillRect(image, min.x, y0, max.x, y1, glm::mix(roomTop, roomBottom, t));
    }
    // Light spilling out of the doorway onto the floor, and its glow on the wall.
    fillPolygon(image, {{200, 420}, {340, 420}, {430, 496}, {150, 496}}, exitLight, 0.35f);
    // The rings overlap, so the glow is strongest beside the doorway and fades in steps of 12
    // pixels. Their bottom stays at 420, where the floor begins.
    for (int ring = 0; ring < 6; ++ring)
        fillRoundedRect(image, glm::vec2(200 - 12 * ring, 150 - 12 * ring), glm::vec2(340 + 12 * ring, 420),
                        24.0f + 12.0f * float(ring), exitLight, 0.08f);
    fillRect(image, 200, 150, 340, 420, exitLight);
    fillRect(image, 236, 190, 304, 420, exitCore, 0.7f);
    // The door, swung towards the player on its left hinge.
    fillPolygon(image, {{200, 150}, {200, 420}, {118, 452}, {118, 118}}, doorWood);
    // The free edge at x = 118 is 334 pixels high against 270 at the hinge, which makes it look
    // nearer. The hinge side gets no stroke.
    strokeLine(image, {200, 150}, {118, 118}, 6.0f, doorEdge);
    strokeLine(image, {118, 118}, {118, 452}, 6.0f, doorEdge);
    strokeLine(image, {118, 452}, {200, 420}, 6.0f, doorEdge);
    fillCircle(image, {136, 292}, 9.0f, starYellow);
    fillPolygon(image, starPoints({396, 118}, 58.0f, 24.0f), starYellow);
    return image;
}

Image paintMask() {
    Image mask = makeImage(designSize, designSize, glm::vec3(0.0f));
    fillRoundedRect(mask, glm::vec2(16.0f), glm::vec2(496.0f), 84.0f, glm::vec3(1.0f));
    return mask;
}

} // namespace

const std::vector<int>& gameIconSizes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<int> sizes{32, 48, 64, 128, 256};
    return sizes;
}

IconImage gameIcon(int size) {
    IconImage icon;
    icon.colour = resized(paintDesign(), size, size);
    Image mask = resized(paintMask(), size, size);
    icon.alpha = makeField(size, size);
    // The mask is grey, so any one channel holds the opacity.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            icon.alpha.at(x, y) = mask.at(x, y).r;
    return icon;
}
