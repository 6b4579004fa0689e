/*
 * Paints the props' images in code: a ball, two cans, a vase, a clock, a notebook and a skeleton.
 * Each function stands alone and returns a finished image, the soda can and the vase with a normal
 * map derived from a height picture painted alongside the colours. Work goes from the ground up: a
 * loop fills each texel, shapes go on top, then writing, so a later call covers an earlier one.
 * Row 0 is the top of the picture, and the regions inside an image must stay in step with the
 * texture rectangles the models use. Noise and random seeds are fixed numbers.
 */
#include "assetgen/prop_textures.h"

#include "assetgen/material_textures.h"
#include "assetgen/noise.h"
#include "assetgen/shapes.h"
#include "assetgen/story.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float pi = 3.14159265f;

// Needs edge0 below edge1, since equal edges would divide by zero. The clamp holds the result in 0
// to 1: with edges 0.004 and 0.012, x = 0.008 gives t = 0.5 and a result of 0.5. Callers use one
// minus this to draw a soft-edged line from a distance.
float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Brushed aluminium, its streaks running round the can.
void paintMetal(Image& image, int x0, int y0, int x1, int y1, std::uint32_t seed) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Divided by the whole image's size, not the strip's, so the noise keeps its scale
            // wherever the strip lies.
            float u = float(x) / image.width, v = float(y) / image.height;
            // Four cells across against 96 down makes each one long and flat: 256 by about 5
            // texels in a 1024 x 512 image. The periods equal the multipliers, so the streaks meet
            // where the label's left and right edges join.
            float streak = tileableNoise(u * 4, v * 96, 4, 96, seed);
            image.at(x, y) = glm::vec3(0.74f, 0.75f, 0.77f) * (1.0f + 0.06f * streak);
        }
}

// A can lid seen from above inside a square: rim, pull tab, rivet.
void paintLid(Image& image, int x0, int y0, int size) {
    // Everything below is a fraction of size measured from this centre, so the lid scales as one
    // piece.
    glm::vec2 c(x0 + size * 0.5f, y0 + size * 0.5f);
    // Covers the whole square, including whatever metal was there, so the lid has to be painted
    // after paintMetal.
    fillRect(image, float(x0), float(y0), float(x0 + size), float(y0 + size), glm::vec3(0.7f, 0.71f, 0.73f));
    strokeCircle(image, c, size * 0.46f, size * 0.05f, glm::vec3(0.55f, 0.56f, 0.58f));
    // The lid's image has v towards -z: the tab lies in the upper half, as the model's tab does.
    fillRoundedRect(image, c + glm::vec2(-size * 0.07f, -size * 0.3f),
                    c + glm::vec2(size * 0.07f, -size * 0.04f), size * 0.04f, glm::vec3(0.82f, 0.83f, 0.85f));
    // The radius equals the gap between the centre and the tab's lower edge, so the rivet just
    // touches the tab.
    fillCircle(image, c, size * 0.04f, glm::vec3(0.6f, 0.6f, 0.62f));
    // Image y grows downwards, so positive offsets put this dark patch in the half opposite the
    // tab.
    fillRoundedRect(image, c + glm::vec2(-size * 0.12f, size * 0.1f),
                    c + glm::vec2(size * 0.12f, size * 0.32f), size * 0.06f, glm::vec3(0.5f, 0.51f, 0.53f));
}

} // namespace

// Works by direction instead of drawing shapes: each texel becomes a unit vector from the ball's
// centre, all 32 faces compete for it, and the margin between the best two tells how near a seam
// it lies.
Image soccerBallTexture(int size) {
    // Panels are the faces of a truncated icosahedron projected onto the sphere: a direction
    // belongs to the face whose plane it reaches first.
    const float g = 1.6180339887f;
    std::vector<glm::vec3> pentagons, hexagons;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-g, g}) {
            // The cyclic orders of (0, ±1, ±g) are the 12 corners of an icosahedron. Cutting those
            // corners off leaves the pentagons, so each corner direction is a pentagon's normal.
            pentagons.push_back(glm::normalize(glm::vec3(0, a, b)));
            pentagons.push_back(glm::normalize(glm::vec3(a, b, 0)));
            pentagons.push_back(glm::normalize(glm::vec3(b, 0, a)));
        }
    // With i < j < k each triple is tried once; the 20 that are mutual neighbours are the
    // icosahedron's faces, and their middles are the hexagons' normals.
    for (std::size_t i = 0; i < pentagons.size(); ++i)
        for (std::size_t j = i + 1; j < pentagons.size(); ++j)
            for (std::size_t k = j + 1; k < pentagons.size(); ++k) {
                glm::vec3 a = pentagons[i], b = pentagons[j], c = pentagons[k];
                // The next larger distance between corners is about 1.7, so 1.1 separates
                // neighbours from the rest with room for rounding.
                float edge = 1.1f; // neighbouring vertices of the icosahedron are ~1.05 apart
                if (glm::distance(a, b) < edge && glm::distance(b, c) < edge && glm::distance(a, c) < edge)
                    hexagons.push_back(glm::normalize(a + b + c));
            }
    // Only the ratio of the two matters: scaling both alike changes neither the winner nor the
    // relative gap used for the seam.
    const float pentagonDistance = 2.3274f, hexagonDistance = 2.2706f; // face planes, unit edge
    Image image = makeImage(size, size, glm::vec3(0.0f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half texel samples centres. Row 0 gives phi close to pi and so d.y close to +1:
            // the image's top row is the ball's top.
            float theta = 2 * pi * (x + 0.5f) / size, phi = pi * (1.0f - (y + 0.5f) / size);
            glm::vec3 d(std::sin(phi) * std::cos(theta), -std::cos(phi), -std::sin(phi) * std::sin(theta));
            float best = -1.0f, second = -1.0f;
            bool pentagon = false;
            auto consider = [&](glm::vec3 n, float distance, bool isPentagon) {
                // A ray along d meets the face's plane at distance / dot(d, n). The score is the
                // inverse of that, so the highest score is the plane reached first, and faces
                // behind the centre score below zero without a special case.
                float score = glm::dot(d, n) / distance;
                if (score > best) {
                    // The old leader must move to second before best is overwritten, or the gap to
                    // the runner-up is lost.
                    second = best;
                    best = score;
                    pentagon = isPentagon;
                } else if (score > second) {
                    second = score;
                }
            };
            for (glm::vec3 n : pentagons)
                consider(n, pentagonDistance, true);
            for (glm::vec3 n : hexagons)
                consider(n, hexagonDistance, false);
            // The gap is zero on the border between two panels. Up to 0.4 % it is pure seam, at
            // 0.8 % half seam, from 1.2 % pure panel.
            float seam = smoothstep(0.004f, 0.012f, (best - second) / best);
            glm::vec3 panel = pentagon ? glm::vec3(0.07f) : glm::vec3(0.95f, 0.95f, 0.93f);
            // Sampled by direction in space, not by texel, so the wear neither breaks at the
            // image's side edges nor pinches at the poles.
            float wear = 1.0f + 0.04f * noise3(d.x * 6, d.y * 6, d.z * 6, 401);
            image.at(x, y) = glm::mix(glm::vec3(0.25f), panel * wear, seam);
        }
    return image;
}

// Rows 0 to 383 hold the label, the 128 below them the metal with the lid's square at its left.
// Colour and relief share one layout, so anything raised must be drawn at the same place in both.
MappedTexture sodaCanTexture(FontSet& fonts) {
    const int width = 1024, height = 512, labelRows = 384;
    Image colour = makeImage(width, height, glm::vec3(0.0f));
    Image relief = makeImage(width, height, glm::vec3(0.0f)); // what stands out of the metal
    for (int y = 0; y < labelRows; ++y)
        for (int x = 0; x < width; ++x) {
            float u = float(x) / width, v = float(y) / labelRows;
            // Two whole waves fit round the can, so the pattern closes at the label's joint.
            float wave = 0.5f + 0.5f * std::sin(u * 2 * pi * 2 + 1.2f);
            glm::vec3 green(0.04f, 0.42f, 0.16f), lime(0.42f, 0.78f, 0.2f);
            // Here v grows downwards, so green lies above lime. The wave shifts the change: lime
            // begins at v = 0.55 where wave is 0 and at 0.40 where it is 1.
            colour.at(x, y) = glm::mix(green, lime, smoothstep(0.55f, 0.95f, v + 0.15f * wave));
        }
    Random random(411);
    for (int i = 0; i < 90; ++i) {
        // The margins exceed the largest radius, 11, so the bubbles stay off the ribs and out of
        // the metal strip.
        glm::vec2 p(random.range(0, width), random.range(40, labelRows - 30));
        float r = random.range(3.0f, 11.0f);
        strokeCircle(colour, p, r, 2.0f, glm::vec3(1.0f), 0.5f);
    }
    // Follows from the can's size: 2 pi * 0.15 over 1024 texels is about 0.00092 each, the body's
    // 0.395 over 384 rows about 0.00103, and the ratio is 1.12. A change to the can's radius,
    // height or label rows changes it.
    const float widthScale = 1.12f; // the label's texels are a little narrower than tall
    // Brand on the side facing the player's start; the clue on the other side.
    const glm::vec3 white(1.0f), ink(0.08f, 0.2f, 0.1f);
    for (int s = 0; s < 4; ++s) { // the brand's logo: four rising steps
        // The tops come out at 110, 92, 74 and 56 over a common foot at 130; the four span 196 to
        // 316, centred on 256 like the brand below.
        float x0 = 196.0f + s * 30, top = 110.0f - s * 18;
        fillRect(colour, x0, top, x0 + 30, 130, glm::vec3(1.0f, 0.85f, 0.15f));
        fillRect(relief, x0, top, x0 + 30, 130, glm::vec3(1.0f));
    }
    for (Image* target : {&colour, &relief}) {
        fonts.bold.draw(*target, story::sodaBrand, 256, 220, {88, white, 1.0f, widthScale}, Align::Centre);
    }
    fonts.regular.draw(colour, story::sodaTagline, 256, 270, {30, white, 0.95f, widthScale}, Align::Centre);
    fonts.regular.draw(colour, "330 ml", 256, 350, {22, white, 0.8f, widthScale}, Align::Centre);
    // Centred on 768, half the image's width from the brand at 256 and so on the opposite side of
    // the can.
    fillRoundedRect(colour, {600, 60}, {936, 330}, 22, glm::vec3(0.97f, 0.97f, 0.9f));
    // Half the height of the logo and the brand. The clue's writing goes into the colour alone and
    // stays flat on the panel.
    fillRoundedRect(relief, {600, 60}, {936, 330}, 22, glm::vec3(0.5f));
    fonts.regular.drawParagraph(colour, story::sodaClue, 768, 120, 320, 44, {30, ink, 1.0f, widthScale},
                                Align::Centre);
    fonts.bold.draw(colour, story::sodaAnswer, 768, 290,
                    {40, glm::vec3(0.75f, 0.1f, 0.08f), 1.0f, widthScale}, Align::Centre);
    // Metal strip: the lid's picture and plain aluminium for the rims and the bottom.
    paintMetal(colour, 0, labelRows, width, height, 412);
    paintLid(colour, 0, labelRows, 128);
    for (int x = 0; x < width; ++x) // ribs at the label's top and bottom edge
        for (int y : {2, 3, 4, labelRows - 5, labelRows - 4, labelRows - 3}) {
            // Multiplies instead of replacing, so the label's gradient still shows through the
            // ribs.
            colour.at(x, y) *= 0.8f;
            relief.at(x, y) = glm::vec3(1.0f);
        }
    // Softens the hard steps before slopes are taken from them. All relief has to be painted by
    // now.
    Field reliefHeight = blurred(fieldFromImage(relief), 1);
    return {colour, normalMapFromHeight(reliefHeight, 4.0f, false)};
}

Image colaCanTexture(FontSet& fonts) {
    const int size = 512, labelRows = 384;
    Image image = makeImage(size, size, glm::vec3(0.0f));
    for (int y = 0; y < labelRows; ++y)
        for (int x = 0; x < size; ++x) {
            float u = float(x) / size, v = float(y) / labelRows;
            float ribbon = std::fabs(v - 0.5f - 0.08f * std::sin(u * 2 * pi * 2));
            glm::vec3 red(0.72f, 0.05f, 0.06f);
            // Must repeat the wave of the ribbon above, or the change from red to cream would
            // wander out from under the gold.
            bool below = v > 0.5f + 0.08f * std::sin(u * 2 * pi * 2);
            glm::vec3 field = below ? glm::vec3(0.97f, 0.95f, 0.92f) : red * (0.9f + 0.1f * v);
            // Solid gold up to 0.012 from the wave's middle, about 4.6 rows, fading into the field
            // by 0.02, about 7.7 rows.
            image.at(x, y) = glm::mix(glm::vec3(0.98f, 0.8f, 0.2f), field, smoothstep(0.012f, 0.02f, ribbon));
        }
    // As on the soda can, but from this can's size: 2 pi * 0.08 / 512 is about 0.00098 wide, 0.237
    // / 384 about 0.00062 tall, which gives 0.63.
    const float widthScale = 0.63f; // texels here are much wider than tall
    // Two brands half a turn apart, so one faces the viewer more often as the can turns.
    for (float centre : {128.0f, 384.0f})
        fonts.bold.draw(image, story::colaBrand, centre, 150, {72, glm::vec3(1.0f), 1.0f, widthScale},
                        Align::Centre);
    fonts.regular.drawParagraph(image, story::colaClue, 384, 318, 230, 34,
                                {30, glm::vec3(0.55f, 0.02f, 0.03f), 1.0f, widthScale}, Align::Centre);
    paintMetal(image, 0, labelRows, size, size, 421);
    paintLid(image, 0, labelRows, 128);
    return image;
}

// Builds one height h per texel by taking the highest of several motifs, then derives both the
// normals and the colour from it, so carving and paint cannot drift apart. Repeats round the vase
// are whole numbers (24, 8, 36), which lets the pattern close at the joint.
MappedTexture carvedVaseTexture(int size) {
    Field height = makeField(size, size);
    Image colour = makeImage(size, size, glm::vec3(0.0f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size, v = 1.0f - (y + 0.5f) / size; // v from the foot up
            float h = 0.6f;
            // Fluting round the lower body.
            if (v > 0.1f && v < 0.36f)
                h = 0.45f + 0.35f * std::cos(u * 2 * pi * 24) * smoothstep(0.1f, 0.14f, v) *
                                (1.0f - smoothstep(0.32f, 0.36f, v));
            // A band with a carved running wave and rosettes under its crests.
            bool band = v > 0.4f && v < 0.64f;
            float waveY = 0.52f + 0.055f * std::sin(u * 2 * pi * 8);
            float wave = std::fabs(v - waveY);
            float cellU = std::fmod(u * 8 + 0.75f, 1.0f) - 0.5f;
            float rosette = std::sqrt(cellU * cellU * 0.16f + (v - 0.445f) * (v - 0.445f));
            if (band) {
                // The band's floor is cut below the plain wall's 0.6. The motifs then rise from it
                // through max, so overlapping ones merge instead of piling up.
                h = 0.25f;
                h = std::max(h, 0.9f * (1.0f - smoothstep(0.008f, 0.018f, wave)));
                h = std::max(h, 0.8f * (1.0f - smoothstep(0.012f, 0.02f, rosette)));
            }
            // Raised rings framing the band, a bead row on the neck.
            for (float ring : {0.38f, 0.66f, 0.7f})
                h = std::max(h, 1.0f - smoothstep(0.004f, 0.01f, std::fabs(v - ring)));
            if (v > 0.78f && v < 0.86f) {
                // A bead fades out 0.4 of a cell sideways and 0.024 in v from its middle, well
                // inside the 0.04 on either side that the test above allows, so no bead is
                // clipped.
                float bu = std::fmod(u * 36, 1.0f) - 0.5f, bv = (v - 0.82f) / 0.03f;
                h = std::max(h, 1.0f - smoothstep(0.25f, 0.4f, std::sqrt(bu * bu + bv * bv * 0.25f)));
            }
            float grain = fractalNoise(u, v, 8, 4, 431);
            // The grain goes into the stored height but not into h, so it cannot make the edge
            // between glaze and clay ragged.
            height.at(x, y) = h + 0.03f * grain;
            glm::vec3 clay = glm::vec3(0.74f, 0.4f, 0.23f) * (1.0f + 0.07f * grain);
            glm::vec3 glaze(0.13f, 0.09f, 0.07f);
            // Dark glaze fills the band's floor at 0.25, while the wave and rosettes above 0.5
            // keep the clay's colour.
            glm::vec3 c = band && h < 0.5f ? glaze : clay;
            // Hollows are darker: the factor is 0.85 at h = 0.25 and 1.15 at h = 1.
            colour.at(x, y) = c * (0.6f + 0.4f * std::min(h, 1.0f) + 0.15f);
        }
    return {colour, normalMapFromHeight(blurred(height, 1), 6.0f, true)};
}

// The left square is the dial; the right half holds wood in rows 0 to 383 and brass below.
Image clockTexture(FontSet& fonts) {
    Image image = makeImage(1024, 512, glm::vec3(0.0f));
    // The dial: a disc filling the left square.
    const glm::vec2 c(256, 256);
    const glm::vec3 ink(0.1f, 0.08f, 0.06f), cream(0.93f, 0.89f, 0.78f);
    fillRect(image, 0, 0, 512, 512, glm::vec3(0.55f, 0.42f, 0.2f));
    fillCircle(image, c, 250, cream);
    strokeCircle(image, c, 232, 4, ink);
    strokeCircle(image, c, 196, 2, ink);
    for (int minute = 0; minute < 60; ++minute) {
        float angle = 2 * pi * minute / 60;
        // Angles start at twelve and run clockwise; the cosine is negated because y grows
        // downwards. Minute 15 gives (1, 0), the right-hand side.
        glm::vec2 dir(std::sin(angle), -std::cos(angle));
        // Both lengths end at 230 and start outside 200, which keeps the marks between the two
        // circles at 196 and 232.
        float inner = minute % 5 == 0 ? 200.0f : 215.0f;
        strokeLine(image, c + dir * inner, c + dir * 230.0f, minute % 5 == 0 ? 5.0f : 2.0f, ink);
    }
    const std::array<const char*, 12> numerals{"XII", "I",   "II",   "III", "IIII", "V",
                                               "VI",  "VII", "VIII", "IX",  "X",    "XI"};
    for (int hour = 0; hour < 12; ++hour) {
        float angle = 2 * pi * hour / 12;
        glm::vec2 at = c + glm::vec2(std::sin(angle), -std::cos(angle)) * 165.0f;
        // The 13 texels lower the writing so that the numeral sits about the point instead of
        // above it.
        fonts.bold.draw(image, numerals[hour], at.x, at.y + 13, {36, ink}, Align::Centre);
    }
    fonts.regular.draw(image, story::clockMotto, 256, 200, {22, ink}, Align::Centre);
    fonts.bold.drawParagraph(image, story::clockClue, 256, 330, 200, 32, {28, glm::vec3(0.65f, 0.08f, 0.06f)},
                             Align::Centre);
    // A quarter past nine: both hands lie across the dial, clear of the writing above and below.
    auto hand = [&](float turns, float length, float width) {
        // Turns are fractions of a full circle clockwise from twelve, and 22 texels of tail reach
        // past the centre.
        glm::vec2 dir(std::sin(2 * pi * turns), -std::cos(2 * pi * turns));
        strokeLine(image, c - dir * 22.0f, c + dir * length, width, ink);
    };
    // The hour hand includes the quarter: 9.25 / 12 is 277.5 degrees, a little past the nine.
    hand(9.25f / 12.0f, 120.0f, 12.0f);
    hand(15.0f / 60.0f, 185.0f, 7.0f);
    // Drawn after the hands to cover their crossing.
    fillCircle(image, c, 14, ink);
    fillCircle(image, c, 5, glm::vec3(0.7f, 0.55f, 0.2f));
    // The case: dark walnut above, brass below.
    paintBoard(image, 512, 0, 1024, 384, glm::vec3(0.36f, 0.2f, 0.1f), 441);
    for (int y = 384; y < 512; ++y)
        for (int x = 512; x < 1024; ++x) {
            // Over this half x / 512 runs from 1 to 2, so the noise covers exactly one period of 3
            // and the brass matches at its left and right edges.
            float shine = tileableNoise(x / 512.0f * 3, y / 512.0f * 40, 3, 40, 442);
            image.at(x, y) = glm::vec3(0.78f, 0.6f, 0.25f) * (1.0f + 0.08f * shine);
        }
    return image;
}

// Only rows 0 to 511 depend on screenOn; deck and casing come out the same in both versions, so
// swapping the images changes nothing but the screen.
Image notebookTexture(FontSet& fonts, bool screenOn) {
    const int size = 1024;
    Image image = makeImage(size, size, glm::vec3(0.0f));
    // Screen (rows 0 to 511): dark glass when off, the laptop's message when on.
    const float screenScale = 1.35f; // screen texels are wider than tall on the lid
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < size; ++x) {
            float u = float(x) / size, v = float(y) / 512;
            // A faint diagonal reflection, brightest where u - v = 0.1 and gone 0.2 to either
            // side.
            glm::vec3 off = glm::vec3(0.03f, 0.035f, 0.045f) +
                            glm::vec3(0.08f) * std::max(0.0f, 0.6f - std::fabs(u - v - 0.1f) * 3.0f);
            glm::vec3 on = glm::mix(glm::vec3(0.05f, 0.16f, 0.32f), glm::vec3(0.02f, 0.07f, 0.16f), v);
            image.at(x, y) = screenOn ? on : off;
        }
    if (screenOn) {
        fillRect(image, 0, 0, float(size), 70, glm::vec3(0.85f, 0.66f, 0.15f));
        fonts.bold.draw(image, story::laptopHeading, 30, 50,
                        {38, glm::vec3(0.08f), 1.0f, 1.0f / screenScale});
        fonts.regular.drawParagraph(image, story::laptopText, 30, 130, 960, 62,
                                    {34, glm::vec3(0.95f), 1.0f, 1.0f / screenScale});
        fonts.bold.draw(image, "_", 30, 470, {34, glm::vec3(0.95f, 0.8f, 0.3f)});
    }
    // Keyboard deck (rows 512 to 895): the far edge, towards the hinge, at the top.
    for (int y = 512; y < 896; ++y)
        for (int x = 0; x < size; ++x) {
            float brush = tileableNoise(x / 1024.0f * 4, y / 1024.0f * 128, 4, 128, 451);
            image.at(x, y) = glm::vec3(0.62f, 0.63f, 0.66f) * (1.0f + 0.04f * brush);
        }
    // Five rows at a pitch of 45 end at row 758, which leaves room for the pad that starts at 790.
    const float keyTop = 540, keyHeight = 38, keyGap = 7, keyLeft = 60, keyRight = 964;
    const int columns = 14;
    const float keyWidth = (keyRight - keyLeft) / columns;
    // Legends for the first four rows only; the fifth has none, so r must be checked before this
    // is indexed.
    const char* rows[] = {"1234567890-=", "QWERTYUIOP[]", "ASDFGHJKL;'", "ZXCVBNM,./"};
    for (int r = 0; r < 5; ++r) {
        float top = keyTop + r * (keyHeight + keyGap);
        for (int k = 0; k < columns; ++k) {
            float x0 = keyLeft + k * keyWidth + 4, x1 = x0 + keyWidth - 8;
            // Column 4 draws one key reaching to the end of column 9, and columns 5 to 9 are
            // skipped so that they don't paint over it.
            if (r == 4 && k >= 4 && k < 10) { // space bar
                if (k > 4)
                    continue;
                x1 = keyLeft + 10 * keyWidth - 4;
            }
            fillRoundedRect(image, {x0, top}, {x1, top + keyHeight}, 5, glm::vec3(0.1f, 0.1f, 0.11f));
            // Legends start in column 1. Column 0 and the columns past the string's end stay
            // blank: the first row's 12 characters fill columns 1 to 12 and leave 13 empty.
            if (r < 4 && k >= 1 && k - 1 < int(std::char_traits<char>::length(rows[r]))) {
                std::string label(1, rows[r][k - 1]);
                // The deck is square in the model but 1024 texels across and 384 down, so letters
                // are widened here to keep from looking thin.
                fonts.regular.draw(image, label, (x0 + x1) * 0.5f, top + 27,
                                   {24, glm::vec3(0.85f), 1.0f, 2.2f}, Align::Centre);
            }
        }
    }
    fillRoundedRect(image, {380, 790}, {644, 880}, 8, glm::vec3(0.55f, 0.56f, 0.59f));
    strokeLine(image, {380, 880}, {644, 880}, 2, glm::vec3(0.4f));
    // Casing (rows 896 to 1023).
    for (int y = 896; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.at(x, y) = glm::vec3(0.22f, 0.23f, 0.25f) *
                             (1.0f + 0.05f * fractalNoise(x / 1024.0f, y / 1024.0f, 32, 2, 452));
    return image;
}

// Bone covers the whole image first; the face then only darkens its own quarter, so the stains and
// pores run on through it.
Image skeletonTexture(int size) {
    Image image = makeImage(size, size, glm::vec3(0.0f));
    const glm::vec3 bone(0.86f, 0.81f, 0.68f), stain(0.62f, 0.53f, 0.38f), hollow(0.09f, 0.07f, 0.05f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = float(x) / size, v = float(y) / size;
            float cloud = fractalNoise(u, v, 4, 5, 461);
            float pores = fractalNoise(u, v, 64, 2, 462);
            image.at(x, y) = glm::mix(bone, stain, smoothstep(0.1f, 0.6f, cloud)) * (1.0f + 0.05f * pores);
        }
    // The skull's face: the upper right quarter is wrapped round the skull with the front at
    // its middle (u = 0.75); features are placed on the skull's surface in model units.
    const int half = size / 2;
    // The features' positions and sizes below are measured on an ellipsoid of these radii, so a
    // change here moves and stretches the face.
    const glm::vec3 radii(0.1f, 0.11f, 0.078f);
    for (int y = 0; y < half; ++y)
        for (int x = half; x < size; ++x) {
            float s = (x - half + 0.5f) / half, t = 1.0f - (y + 0.5f) / half;
            // The added half turn puts the front in the middle: s = 0.5 gives theta = 2 pi, which
            // points along +x.
            float phi = pi * t, theta = 2 * pi * s + pi;
            glm::vec3 d(std::sin(phi) * std::cos(theta), -std::cos(phi), -std::sin(phi) * std::sin(theta));
            glm::vec3 p = radii * d;
            // The tests below look only at y and z, so without this the face would appear on the
            // back of the head too.
            if (p.x < 0.0f)
                continue;
            float darkness = 0.0f;
            for (float side : {-1.0f, 1.0f}) {
                // An ellipse's distance, 1 on the socket's outline: 0.027 up or down and 0.025
                // sideways from its middle.
                float eye = glm::length(glm::vec2((p.y - 0.005f) / 0.027f, (p.z - side * 0.036f) / 0.025f));
                darkness = std::max(darkness, 1.0f - smoothstep(0.8f, 1.05f, eye));
                // A weaker shadow reaching half as far again beyond the socket. Taking the maximum
                // keeps darkness within 0 to 1, as the mix at the end needs.
                darkness = std::max(darkness, 0.35f * (1.0f - smoothstep(1.0f, 1.5f, eye)));
            }
            // Widens downwards from nothing at y = -0.018 to 0.012 at y = -0.048, which makes the
            // nose a triangle with its point up.
            float noseHalfWidth = 0.012f * std::clamp((-p.y - 0.018f) / 0.03f, 0.0f, 1.0f);
            if (p.y < -0.018f && p.y > -0.052f && std::fabs(p.z) < noseHalfWidth)
                darkness = std::max(darkness, 0.95f);
            if (p.y < -0.078f && p.y > -0.102f && std::fabs(p.z) < 0.04f) {
                // The 0.1 keeps fmod's argument positive, since z goes down to -0.04. The result
                // is the distance from the middle of a 0.01 wide cell, so a dark line between
                // teeth falls every 0.01; elsewhere only the line where the jaws meet, at y =
                // -0.09, is darkened.
                float gap = std::fabs(std::fmod(p.z + 0.1f, 0.01f) - 0.005f);
                darkness = std::max(darkness,
                                    gap < 0.0012f ? 0.7f : (std::fabs(p.y + 0.09f) < 0.0015f ? 0.6f : 0.0f));
            }
            image.at(x, y) = glm::mix(image.at(x, y), hollow, darkness);
        }
    return image;
}
