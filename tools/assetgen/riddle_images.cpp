/*
 * Paints the riddle wall and the two cube faces by layering shapes and text over a finished
 * background: tiled plaster for the wall, a crate picture for the cubes. Later calls cover earlier
 * ones, so the order of calls is the stacking order. The words come from story.h, while positions
 * are fixed pixel numbers tied to each canvas size, so a canvas and its layout must change
 * together.
 */
#include "assetgen/riddle_images.h"

#include "assetgen/material_textures.h"
#include "assetgen/shapes.h"
#include "assetgen/story.h"

#include <cmath>

namespace {

// The wall is 6 x 2.5 units; it is painted at this size and then fitted into the image.
constexpr int wallCanvasWidth = 1200;
// Both axes get 200 pixels per unit (1200 / 6 and 500 / 2.5), so letters painted here have the
// proportions they show on the wall.
constexpr int wallCanvasHeight = 500;
const glm::vec3 paint(0.36f, 0.09f, 0.07f);
const glm::vec3 chalk(0.18f, 0.16f, 0.15f);

// The shadow goes down first, shifted by (6, 8), so the sheet leaves only its right and lower rim
// visible. The pin's highlight sits up and to the left, matching that light.
void paintNote(Image& image, glm::vec2 min, glm::vec2 max) {
    fillRoundedRect(image, min + glm::vec2(6, 8), max + glm::vec2(6, 8), 10, glm::vec3(0.05f), 0.45f);
    fillRoundedRect(image, min, max, 10, glm::vec3(0.93f, 0.89f, 0.76f));
    glm::vec2 pin((min.x + max.x) * 0.5f, min.y + 18);
    fillCircle(image, pin, 11, glm::vec3(0.75f, 0.1f, 0.08f));
    fillCircle(image, pin - glm::vec2(3, 3), 4, glm::vec3(1.0f, 0.6f, 0.55f));
}

// Offsets and radii are all multiples of r, so the face scales as one. The ears are painted before
// the head, which hides their inner parts; they reach 1.05r + 0.38r = 1.43r to each side, about 89
// pixels for r = 62.
void paintMonkeyFace(Image& image, glm::vec2 c, float r) {
    const glm::vec3 fur(0.42f, 0.27f, 0.15f), face(0.82f, 0.66f, 0.48f), ink(0.12f, 0.08f, 0.05f);
    fillCircle(image, c + glm::vec2(-r * 1.05f, -r * 0.1f), r * 0.38f, fur);
    fillCircle(image, c + glm::vec2(r * 1.05f, -r * 0.1f), r * 0.38f, fur);
    fillCircle(image, c, r, fur);
    fillCircle(image, c + glm::vec2(-r * 0.33f, -r * 0.12f), r * 0.38f, face);
    fillCircle(image, c + glm::vec2(r * 0.33f, -r * 0.12f), r * 0.38f, face);
    fillCircle(image, c + glm::vec2(0, r * 0.38f), r * 0.5f, face);
    fillCircle(image, c + glm::vec2(-r * 0.33f, -r * 0.12f), r * 0.12f, ink);
    fillCircle(image, c + glm::vec2(r * 0.33f, -r * 0.12f), r * 0.12f, ink);
    strokeLine(image, c + glm::vec2(-r * 0.25f, r * 0.5f), c + glm::vec2(0, r * 0.6f), r * 0.06f, ink);
    strokeLine(image, c + glm::vec2(0, r * 0.6f), c + glm::vec2(r * 0.25f, r * 0.5f), r * 0.06f, ink);
}

} // namespace

Image riddleWallImage(FontSet& fonts, int room) {
    // The same plaster as the empty wall, at the wall's own scale (3 repeats across 6 units).
    Image wall = tiled(plasterTexture(512), wallCanvasWidth, wallCanvasHeight, 3.0f, 1.25f);
    const Riddle& riddle = riddleOfRoom(room);
    const float middle = wallCanvasWidth * 0.5f;
    strokeLine(wall, {180, 30}, {1020, 30}, 3, paint, 0.8f);
    TextStyle heading{40, paint, 0.95f};
    fonts.bold.draw(wall, "ROOM " + std::to_string(room), middle, 78, heading, Align::Centre);
    TextStyle verse{42, chalk, 0.95f};
    // The returned baseline is one line below the verse, so everything under it moves down when
    // the verse gains a line. Three unwrapped lines give 140 + 3 * 52 = 296, which puts the
    // question at 304, the rule at 330 and the footer at 372.
    float baseline =
        fonts.regular.drawParagraph(wall, riddle.verse, middle, 140, 1100, 52, verse, Align::Centre);
    TextStyle question{34, paint, 0.9f};
    fonts.bold.draw(wall, "What am I?", middle, baseline + 8, question, Align::Centre);
    strokeLine(wall, {420, baseline + 34}, {780, baseline + 34}, 2, paint, 0.6f);
    TextStyle footer{26, chalk, 0.85f};
    fonts.regular.drawParagraph(wall, riddle.wayOut, middle, baseline + 76, 1100, 32, footer, Align::Centre);
    // This squeezes the width by 1024 / 1200 and stretches the height by 512 / 500; showing the
    // picture on the 6 x 2.5 wall undoes the distortion.
    return resized(wall, 1024, 512);
}

Image revealedCubeImage(FontSet& fonts) {
    Image image = crateTexture(512);
    paintNote(image, {96, 84}, {416, 428});
    fillCircle(image, {256, 220}, 92, glm::vec3(0.98f, 0.78f, 0.1f));
    strokeCircle(image, {256, 220}, 92, 6, glm::vec3(0.55f, 0.3f, 0.05f));
    fonts.bold.draw(image, "!", 256, 282, {150, glm::vec3(0.15f, 0.08f, 0.03f)}, Align::Centre);
    // The two lines land on baselines 358 and 400, above the note's lower edge at 428; a third
    // would fall at 442, off the note.
    fonts.bold.drawParagraph(image, story::cubeRevealed, 256, 358, 300, 42,
                             {40, glm::vec3(0.2f, 0.1f, 0.06f)}, Align::Centre);
    return image;
}

Image monkeyCubeImage(FontSet& fonts) {
    Image image = crateTexture(512);
    paintNote(image, {72, 76}, {440, 436});
    const glm::vec3 ink(0.2f, 0.1f, 0.06f);
    fonts.bold.draw(image, story::monkeyCubeTitle, 256, 140, {34, ink}, Align::Centre);
    paintMonkeyFace(image, {256, 238}, 62);
    fonts.regular.drawParagraph(image, story::monkeyCubeText, 256, 360, 340, 40, {30, ink}, Align::Centre);
    return image;
}
