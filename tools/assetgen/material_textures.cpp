/*
 * Computes surface pictures pixel by pixel from noise, sine waves and painted shapes, with seeds
 * written into the code. The plain surfaces go through forEachPixel, whose callback turns a
 * position into a colour. The planks and the crate are laid out as boards with paintBoard, where
 * later paint covers earlier paint. The tree image is split into two bands of rows, and its
 * painters write a height beside each colour so that relief and picture agree.
 */
#include "assetgen/material_textures.h"

#include "assetgen/noise.h"
#include "assetgen/shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.14159265f;

// Rises from 0 at edge0 to 1 at edge1 with a level slope at both ends, and the clamp holds it at 0
// or 1 outside that range. A quarter of the way along gives 0.0625 * 2.5, about 0.16. The two
// edges must differ, because their difference is the divisor.
float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Calls paint(u, v, x, y) for every pixel; u and v in [0, 1) across the image (v downwards).
template <typename Paint> void forEachPixel(Image& image, Paint paint) {
    // Dividing by the full width keeps u below 1: a width of 4 gives 0, 0.25, 0.5 and 0.75. The
    // value 1 would be the first column of the next repeat, so a pattern with period 1 joins up
    // without a doubled column.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.at(x, y) = paint(float(x) / image.width, float(y) / image.height, x, y);
}

} // namespace

Image plasterTexture(int size) {
    Image image = makeImage(size, size, glm::vec3(0.0f));
    const glm::vec3 base(0.86f, 0.82f, 0.75f);
    forEachPixel(image, [&](float u, float v, int, int) {
        float cloud = fractalNoise(u, v, 3, 5, 11);
        float grain = fractalNoise(u, v, 96, 2, 12);
        // The scale factors are passed again as the noise's periods, so each pair must change
        // together for the pattern to wrap at the image's edge. Fewer cells across than down draws
        // the marks out sideways.
        float trowel = tileableNoise(u * 6, v * 20, 6, 20, 13);
        float shade = 1.0f + 0.045f * cloud + 0.03f * grain + 0.02f * trowel;
        return base * shade;
    });
    return image;
}

Image ceilingTexture(int size) {
    Image image = makeImage(size, size, glm::vec3(0.0f));
    const glm::vec3 base(0.90f, 0.89f, 0.86f);
    const float border = size * 0.03f;
    forEachPixel(image, [&](float u, float v, int x, int y) {
        float cloud = fractalNoise(u, v, 4, 4, 21);
        float grain = fractalNoise(u, v, 128, 1, 22);
        // Each repeat of the image is one ceiling panel with a shadowed joint round it.
        float edge = std::min({float(x), float(y), float(size - 1 - x), float(size - 1 - y)});
        // The outermost pixels have edge 0 and keep 65% of their brightness; the shadow fades out
        // over the border, about 15 pixels at size 512.
        float joint = 1.0f - 0.35f * (1.0f - smoothstep(0.0f, border, edge));
        return base * (1.0f + 0.03f * cloud + 0.02f * grain) * joint;
    });
    return image;
}

Image floorTileTexture(int size) {
    const int tiles = 4;
    const float tileSize = float(size) / tiles, grout = size / 128.0f * 1.5f;
    Image image = makeImage(size, size, glm::vec3(0.0f));
    Random random(31);
    std::vector<glm::vec3> tones(tiles * tiles);
    for (auto& tone : tones) {
        float warm = random.range(-0.04f, 0.04f), light = random.range(0.9f, 1.06f);
        // One warm value moves red and blue in opposite directions, so tiles differ in hue as well
        // as in lightness.
        tone = glm::vec3(0.66f + warm, 0.56f, 0.46f - warm) * light;
    }
    forEachPixel(image, [&](float u, float v, int x, int y) {
        int tx = int(x / tileSize), ty = int(y / tileSize);
        float lx = x - tx * tileSize, ly = y - ty * tileSize;
        // Distance to the nearest side of this pixel's own tile. Each tile carries its own strip
        // of grout, so a joint is two strips wide: at size 512 a tile is 128 pixels, its strip 6,
        // and the joint about 12.
        float edge = std::min({lx, ly, tileSize - 1 - lx, tileSize - 1 - ly});
        float stone = fractalNoise(u, v, 8, 5, 32);
        float speck = fractalNoise(u, v, 128, 1, 33);
        glm::vec3 tile = tones[ty * tiles + tx] * (1.0f + 0.08f * stone + 0.04f * speck);
        tile *= 0.82f + 0.18f * smoothstep(grout, grout + 5.0f, edge); // worn, rounded tile edges
        glm::vec3 mortar = glm::vec3(0.33f, 0.31f, 0.29f) * (1.0f + 0.1f * speck);
        // Blends over two pixels to avoid a jagged joint: with grout at 6, pure mortar up to
        // distance 5 and pure tile from 7.
        return glm::mix(mortar, tile, smoothstep(grout - 1.0f, grout + 1.0f, edge));
    });
    return image;
}

// Both sides of the rectangle must be longer than zero, because positions are divided by them.
// Parts outside the image are clipped, but the grain is still measured from the unclipped corner.
// A square board gets its grain along x.
void paintBoard(Image& image, float x0, float y0, float x1, float y1, glm::vec3 tone, std::uint32_t seed) {
    bool alongX = (x1 - x0) >= (y1 - y0);
    float length = alongX ? x1 - x0 : y1 - y0, width = alongX ? y1 - y0 : x1 - x0;
    Random random(seed);
    float ringOffset = random.range(0.0f, 10.0f), ringDensity = random.range(14.0f, 22.0f);
    // Rounding outwards leaves no gap between boards that meet at a fraction of a pixel. With a
    // shared side at 300.4, both boards paint column 300 and the later one wins.
    int xa = std::max(0, int(x0)), xb = std::min(image.width, int(std::ceil(x1)));
    int ya = std::max(0, int(y0)), yb = std::min(image.height, int(std::ceil(y1)));
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) {
            float along = (alongX ? x - x0 : y - y0) / length, across = (alongX ? y - y0 : x - x0) / width;
            float warp = 0.12f * fractalNoise(along * 0.5f, across * 0.5f, 2, 3, seed);
            float rings =
                std::sin((across + warp + 0.05f * std::sin(along * 7.0f + ringOffset)) * ringDensity * pi);
            float fibre = fractalNoise(along, across * 0.25f, 32, 2, seed + 5);
            // Squaring the sine makes both its peaks and its troughs light, so ringDensity is
            // roughly the number of light bands across the board.
            float shade = 0.86f + 0.1f * rings * rings + 0.06f * fibre;
            float edge = std::min({float(x) - x0, x1 - 1 - float(x), float(y) - y0, y1 - 1 - float(y)});
            shade *= 0.55f + 0.45f * smoothstep(0.0f, 3.0f, edge); // dark gaps between boards
            image.at(x, y) = tone * shade;
        }
}

Image stepPlankTexture(int size) {
    Image image = makeImage(size, size, glm::vec3(0.2f));
    const int planks = 4;
    Random random(41);
    const float plankHeight = float(size) / planks;
    for (int k = 0; k < planks; ++k) {
        glm::vec3 tone = glm::vec3(0.58f, 0.38f, 0.21f) * random.range(0.85f, 1.1f);
        // Keeping the joint between 20% and 80% of the width gives both boards of a row a real
        // length and staggers the joints from row to row.
        float joint = random.range(0.2f, 0.8f) * size;
        float y0 = k * plankHeight, y1 = (k + 1) * plankHeight;
        paintBoard(image, 0, y0, joint, y1, tone, 42 + k);
        paintBoard(image, joint, y0, float(size), y1, tone * random.range(0.92f, 1.05f), 52 + k);
    }
    return image;
}

Image crateTexture(int size) {
    Image image = makeImage(size, size, glm::vec3(0.12f, 0.08f, 0.05f));
    const float frame = size * 0.125f;
    const glm::vec3 light(0.72f, 0.53f, 0.32f), dark(0.6f, 0.42f, 0.24f);
    for (int k = 0; k < 3; ++k) {
        // At size 512 the frame is 64 pixels wide and leaves 384 for three boards, which run from
        // 64 to 192, 320 and 448.
        float x0 = frame + k * (size - 2 * frame) / 3, x1 = frame + (k + 1) * (size - 2 * frame) / 3;
        paintBoard(image, x0, frame, x1, size - frame, k == 1 ? light * 0.95f : light, 61 + k);
    }
    // The frame is painted after the boards so that it covers any pixel they share. The top and
    // bottom bars take the full width and the side bars fit between them.
    paintBoard(image, 0, 0, float(size), frame, dark, 71);
    paintBoard(image, 0, size - frame, float(size), float(size), dark, 72);
    paintBoard(image, 0, frame, frame, size - frame, dark * 1.05f, 73);
    paintBoard(image, size - frame, frame, float(size), size - frame, dark * 1.05f, 74);
    // Nails at the frame's corners.
    for (float cx : {frame * 0.5f, size - frame * 0.5f})
        for (float cy : {frame * 0.5f, size - frame * 0.5f}) {
            fillCircle(image, {cx, cy}, size / 64.0f, glm::vec3(0.25f, 0.25f, 0.27f));
            // The small light spot sits up and to the left of the nail's centre and must follow
            // the dark disc, which would otherwise cover it.
            fillCircle(image, {cx - 1.5f, cy - 1.5f}, size / 180.0f, glm::vec3(0.6f, 0.6f, 0.62f));
        }
    return image;
}

Image marbleTexture(int size) {
    Image image = makeImage(size, size, glm::vec3(0.0f));
    forEachPixel(image, [&](float u, float v, int, int) {
        float warp = 2.2f * fractalNoise(u, v, 3, 5, 81);
        // Peaks at 1 where the sine crosses zero, which makes thin lines. The factors of u and v
        // are whole numbers of turns, so the veins meet at the image's edges; a fractional factor
        // would leave a seam.
        float vein = 1.0f - std::fabs(std::sin((u * 2.0f + v * 1.0f) * pi * 2.0f + warp * pi));
        float fine =
            1.0f -
            std::fabs(std::sin((u * 3.0f - v * 5.0f) * pi * 2.0f + 3.0f * fractalNoise(u, v, 6, 4, 82)));
        float cloud = fractalNoise(u, v, 4, 4, 83);
        glm::vec3 white(0.93f, 0.92f, 0.9f), grey(0.42f, 0.45f, 0.46f);
        glm::vec3 colour = white * (1.0f + 0.04f * cloud);
        // The high power narrows the vein: a value of 1 mixes in 85% grey, while 0.9 gives only
        // about 19%.
        colour = glm::mix(colour, grey, std::pow(vein, 14.0f) * 0.85f);
        colour = glm::mix(colour, grey * 1.2f, std::pow(fine, 30.0f) * 0.5f);
        return colour;
    });
    return image;
}

Image carvedWoodTexture(int size) {
    Image image = makeImage(size, size, glm::vec3(0.0f));
    forEachPixel(image, [&](float u, float v, int, int) {
        float warp = 0.08f * fractalNoise(u, v, 2, 3, 91);
        // The whole number 18 lets the grain lines meet at the left and right edges.
        float grain = std::sin((u + warp) * 2.0f * pi * 18.0f);
        float fibre = fractalNoise(u, v, 64, 2, 92) * 0.5f + tileableNoise(u * 48, v * 4, 48, 4, 93) * 0.5f;
        // Low turbulence becomes a crack, darkened to 45% below; from 0.12 up the wood keeps its
        // full colour. Scaling v by 0.25 stretches the cracks along v.
        float cracks = smoothstep(0.02f, 0.12f, turbulence(u, v * 0.25f, 8, 3, 94));
        glm::vec3 light(0.55f, 0.37f, 0.22f), darkWood(0.32f, 0.2f, 0.11f);
        glm::vec3 colour = glm::mix(darkWood, light, 0.5f + 0.3f * grain + 0.2f * fibre);
        return colour * (0.45f + 0.55f * cracks);
    });
    return image;
}

Image goldTexture(int size) {
    Image image = makeImage(size, size, glm::vec3(0.0f));
    forEachPixel(image, [&](float u, float v, int, int) {
        float sheen = 0.5f + 0.5f * std::sin((u + v) * pi * 2.0f);
        float grain = fractalNoise(u, v, 16, 3, 101);
        glm::vec3 deep(0.95f, 0.72f, 0.08f), bright(1.0f, 0.93f, 0.45f);
        // The sheen is one diagonal wave from 0 to 1, so the colour goes at most 35% of the way to
        // the bright tone.
        return glm::mix(deep, bright, 0.35f * sheen) * (1.0f + 0.04f * grain);
    });
    return image;
}

Image whiteTexture(int size) {
    Image image = makeImage(size, size, glm::vec3(0.0f));
    forEachPixel(image, [&](float u, float v, int, int) {
        return glm::vec3(0.95f + 0.02f * fractalNoise(u, v, 4, 2, 111));
    });
    return image;
}

namespace {

void paintBark(Image& image, Field& height, int top, int bottom) {
    const int size = image.width;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < size; ++x) {
            // Here v runs from 0 to 1 within the band, not the whole image, so the noise periods
            // fit the band's height.
            float u = float(x) / size, v = float(y - top) / (bottom - top);
            // Long plates split by vertical fissures: noise stretched along the trunk.
            float warp = 0.04f * tileableNoise(u * 4, v * 2, 4, 2, 120);
            float plates = 0.0f, amplitude = 1.0f, norm = 0.0f;
            for (int octave = 0; octave < 4; ++octave) {
                int fx = 10 << octave, fy = 2 << octave;
                // The absolute value turns the noise's zero crossings into narrow valleys, the
                // fissures. Each octave doubles the frequency and halves the weight; dividing by
                // norm, 1.875 after four octaves, keeps the thresholds below independent of the
                // octave count.
                plates += amplitude * std::fabs(tileableNoise((u + warp) * fx, v * fy, fx, fy, 121 + octave));
                norm += amplitude;
                amplitude *= 0.5f;
            }
            plates /= norm;
            float ridge = smoothstep(0.04f, 0.28f, plates);
            float fine = fractalNoise(u, v, 48, 2, 122);
            glm::vec3 fissure(0.1f, 0.08f, 0.06f), plate(0.47f, 0.4f, 0.32f);
            glm::vec3 colour = glm::mix(fissure, plate * (1.0f + 0.12f * fine), ridge);
            float moss = smoothstep(0.35f, 0.8f, fractalNoise(u, v, 3, 3, 123));
            colour = glm::mix(colour, glm::vec3(0.3f, 0.38f, 0.2f), 0.3f * moss);
            image.at(x, y) = colour;
            // The same ridge value drives colour and height, so the dark fissures are also the low
            // places.
            height.at(x, y) = ridge + 0.1f * fine;
        }
}

void paintLeaves(Image& image, Field& height, int top, int bottom) {
    const int size = image.width;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < size; ++x) {
            image.at(x, y) = glm::vec3(0.07f, 0.16f, 0.05f);
            height.at(x, y) = 0.0f;
        }
    Random random(131);
    // The number of leaves grows with size while their area grows with its square, so a larger
    // image is covered less densely.
    const int leafCount = size * 4;
    for (int i = 0; i < leafCount; ++i) {
        float layer = float(i) / leafCount;
        glm::vec2 centre(random.range(0.0f, float(size)), random.range(top + 8.0f, bottom - 8.0f));
        // This is half the leaf's long axis, since the ellipse test below divides by it; the width
        // is likewise a half axis.
        float angle = random.range(0.0f, 2.0f * pi), length = random.range(9.0f, 16.0f) * size / 512.0f;
        float width = length * random.range(0.35f, 0.5f);
        glm::vec3 tone =
            glm::mix(glm::vec3(0.16f, 0.36f, 0.1f), glm::vec3(0.38f, 0.58f, 0.16f), random.uniform());
        tone *= 0.65f + 0.45f * layer; // leaves on top catch more light
        glm::vec2 along(std::cos(angle), std::sin(angle)), across(-along.y, along.x);
        int reach = int(length) + 2;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                // Columns wrap so that a leaf cut by one side continues on the other: at size 512,
                // centre 3 with dx -10 lands in column 505. Adding size keeps the remainder from
                // going negative. Rows are skipped instead, or leaves would spill into the other
                // band.
                int px = (int(centre.x) + dx + size) % size, py = int(centre.y) + dy;
                if (py < top || py >= bottom)
                    continue;
                // Measured from the leaf's exact centre to the pixel's centre, so leaves don't
                // snap to whole pixels.
                glm::vec2 d(float(dx) + 0.5f - (centre.x - int(centre.x)),
                            float(dy) + 0.5f - (centre.y - int(centre.y)));
                float a = glm::dot(d, along) / length, b = glm::dot(d, across) / width;
                float r = a * a + b * b;
                if (r > 1.0f)
                    continue;
                float rib = std::fabs(b) < 0.08f ? 0.8f : 1.0f;
                image.at(px, py) = tone * rib * (0.85f + 0.15f * (1.0f - r));
                // Even the lowest leaf stands at 0.3 above the zero ground. Later leaves overwrite
                // both colour and height and have a higher layer, so the two agree on which leaf
                // is on top.
                height.at(px, py) = 0.3f + 0.7f * layer + 0.15f * (1.0f - r);
            }
    }
}

} // namespace

TreeAtlas treeAtlas(int size) {
    TreeAtlas atlas{makeImage(size, size, glm::vec3(0.0f)), makeField(size, size)};
    // Rows count downwards but the atlas's v counts upwards, so the first half of the rows is v
    // 0.5 to 1.
    paintLeaves(atlas.colour, atlas.height, 0, size / 2);
    paintBark(atlas.colour, atlas.height, size / 2, size);
    return atlas;
}
