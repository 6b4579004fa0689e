#pragma once
// Screen areas that solid boxes surely cover. The riddle walls and floors are drawn before the
// steps and riddle cubes standing in front of them, and on the software renderer every fragment
// drawn costs its shading even when a later one covers it; so a rectangle those boxes will surely
// cover is left out of the draws by scissor rectangles round it (see scissor_clip.h). The picture
// stays the same by construction.
#include <glm/glm.hpp>
#include <vector>

// An axis-aligned box in world coordinates.
struct Box {
    glm::vec3 lo{0.0f}, hi{0.0f};
};

// Pixels [x0, x1) x [y0, y1) of the window, from its bottom left as GL counts them.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
    bool operator==(const PixelRect& other) const {
        return x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
    }
};

// The largest part of `occluder` that lies, seen from `eye`, wholly in front of `surface`:
// between the eye and one of the planes of the surface's faces. Empty when there is none.
Box partInFrontOf(const Box& occluder, const Box& surface, glm::vec3 eye);
bool isEmpty(const Box& box);

// Corner `index` (0 to 7) of the box: bit 0 picks hi.x, bit 1 hi.y, bit 2 hi.z.
glm::vec3 cornerOf(const Box& box, int index);

// The smallest box holding the points; an empty box at the origin for none.
Box boundsOf(const std::vector<glm::vec3>& points);

// Boxes that together fill the same space as the boxes given, plus every longer box made of
// boxes in a row that touch or overlap along one axis (its other two sides where they all reach).
// `tolerance` is how far apart two faces may be and still count as touching.
std::vector<Box> withJoinedRows(std::vector<Box> boxes, float tolerance);

// The outline of the box on the window, a convex polygon turning counter-clockwise; empty where a
// corner is not in front of the eye, where the outline is of no use.
std::vector<glm::vec2> windowOutline(const Box& box, const glm::mat4& viewProjection, int width, int height);

// The largest rectangle of whole `tile` x `tile` tiles each lying inside one outline with a
// pixel to spare on every side: every sample of its pixels is covered by that outline's box.
PixelRect largestCoveredRect(const std::vector<std::vector<glm::vec2>>& outlines, int width, int height,
                             int tile);

// The pixels of the window a box with this outline may touch: the outline's bounds with a pixel to
// spare, within the window. Empty for an empty outline, or one wholly outside the window.
PixelRect pixelsTouched(const std::vector<glm::vec2>& outline, int width, int height);

// Whether every pixel of `region` lies in a tile that largestCoveredRect would count as covered
// by one of the outlines. An empty region is covered.
bool tilesCover(const std::vector<std::vector<glm::vec2>>& outlines, const PixelRect& region, int width, int height,
                int tile);

// The pixels in both rectangles, and the smallest rectangle holding both (either may be empty).
PixelRect overlapOf(const PixelRect& a, const PixelRect& b);
PixelRect boundsOf(const PixelRect& a, const PixelRect& b);

// Up to four rectangles that, with `hole`, cover the window once each.
std::vector<PixelRect> rectsAround(const PixelRect& hole, int width, int height);
