#include "render/screen_cover.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

float volume(const Box& box) {
    glm::vec3 size = box.hi - box.lo;
    return size.x * size.y * size.z;
}

// Positive where `b` points counter-clockwise from `a`, zero where they lie on one line.
float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Andrew's monotone chain.
std::vector<glm::vec2> convexHull(std::vector<glm::vec2> points) {
    // Needs at least one point. The chain relies on this order: it walks left to right for the
    // lower edge and back for the upper.
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> hull(2 * points.size());
    std::size_t count = 0;
    auto add = [&](glm::vec2 point, std::size_t floor) {
        // Points that do not turn left are dropped, including those on a straight edge: of (0,0),
        // (1,0), (2,0) the middle one goes. `floor` protects what must stay, the first point at
        // first and later the finished lower edge.
        while (count >= floor && cross(hull[count - 1] - hull[count - 2], point - hull[count - 2]) <= 0.0f)
            --count;
        hull[count++] = point;
    };
    for (glm::vec2 point : points)
        add(point, 2);
    std::size_t lowerCount = count + 1;
    for (std::size_t i = points.size() - 1; i-- > 0;)
        add(points[i], lowerCount);
    // The walk back ends on the starting point again, so the last entry is a duplicate. Points all
    // on one line leave fewer than three, which callers treat as covering nothing.
    hull.resize(count > 0 ? count - 1 : 0);
    return hull;
}

// Whether the point lies inside the counter-clockwise polygon, at least `margin` from each edge.
bool insideBy(const std::vector<glm::vec2>& polygon, glm::vec2 point, float margin) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        glm::vec2 from = polygon[i], edge = polygon[(i + 1) % polygon.size()] - from;
        // The cross product is the distance from the edge times its length, so scaling the margin
        // by the length saves a division.
        if (cross(edge, point - from) < margin * glm::length(edge))
            return false;
    }
    return polygon.size() >= 3;
}

// The corners of the smallest rectangle holding a non-empty outline.
std::pair<glm::vec2, glm::vec2> extentOf(const std::vector<glm::vec2>& outline) {
    glm::vec2 lo = outline[0], hi = outline[0];
    for (glm::vec2 point : outline) {
        lo = glm::min(lo, point);
        hi = glm::max(hi, point);
    }
    return {lo, hi};
}

struct TileRect {
    // The default is an empty rectangle, with c1 below c0; largestCoveredRect tells by this that
    // no tile was marked.
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1; // inclusive
    int area() const { return (c1 - c0 + 1) * (r1 - r0 + 1); }
};

// Marks the tiles within `within` whose clipped pixels lie inside the outline with `margin` to
// spare.
void markCoveredTiles(const std::vector<glm::vec2>& outline, int width, int height, int tile, float margin,
                      const TileRect& within, std::vector<char>& covered) {
    // Rounded up, so a partial tile at the edge counts: 100 pixels in tiles of 16 give 7 columns,
    // the last 4 pixels wide.
    int columns = (width + tile - 1) / tile, rows = (height + tile - 1) / tile;
    auto [lo, hi] = extentOf(outline);
    // Clamped first: an outline may reach far outside the window.
    auto tileOf = [tile](float pixel, int count) {
        // Floor is needed for outlines left of the window: -0.5 becomes -1 and leaves an empty
        // range, where a plain conversion would give tile 0.
        return int(std::floor(std::clamp(pixel / float(tile), -1.0f, float(count))));
    };
    int c0 = std::max(within.c0, tileOf(lo.x, columns)), c1 = std::min(within.c1, tileOf(hi.x, columns));
    int r0 = std::max(within.r0, tileOf(lo.y, rows)), r1 = std::min(within.r1, tileOf(hi.y, rows));
    if (c0 > c1 || r0 > r1)
        return;
    // Whether each tile corner is inside; neighbouring tiles share their corners.
    int cornerColumns = c1 - c0 + 2;
    std::vector<char> inside(std::size_t(cornerColumns * (r1 - r0 + 2)));
    for (int r = r0; r <= r1 + 1; ++r)
        for (int c = c0; c <= c1 + 1; ++c) {
            // Corners past the window are pulled back to its edge, so a partial tile is judged by
            // the pixels it really has.
            glm::vec2 point(float(std::min(c * tile, width)), float(std::min(r * tile, height)));
            inside[std::size_t((r - r0) * cornerColumns + (c - c0))] = insideBy(outline, point, margin);
        }
    auto at = [&](int r, int c) { return inside[std::size_t((r - r0) * cornerColumns + (c - c0))] != 0; };
    // The outline is convex, so four corners inside mean the whole tile is inside. Marks are only
    // added, so outlines add up tile by tile, but a tile covered half by one and half by another
    // stays unmarked.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (at(r, c) && at(r, c + 1) && at(r + 1, c) && at(r + 1, c + 1))
                covered[std::size_t(r * columns + c)] = 1;
}

// The largest rectangle of marked tiles, from the histogram of marked tiles above each row.
TileRect largestMarkedRect(const std::vector<char>& covered, int columns, int rows) {
    TileRect best;
    int bestArea = 0;
    std::vector<int> heights(std::size_t(columns), 0);
    std::vector<int> stack;
    for (int r = 0; r < rows; ++r) {
        // Each height counts the marked tiles in an unbroken run upwards through the rows so far,
        // ending at row r.
        for (int c = 0; c < columns; ++c)
            heights[std::size_t(c)] = covered[std::size_t(r * columns + c)] ? heights[std::size_t(c)] + 1 : 0;
        stack.clear();
        // The extra step past the last column has height 0, which empties the stack and measures
        // every rectangle still open.
        for (int c = 0; c <= columns; ++c) {
            int h = c < columns ? heights[std::size_t(c)] : 0;
            // The stack holds columns of rising height. A column is measured once one no taller
            // follows: with heights 2, 2, 1 the second column is popped at c = 2, reaches left to
            // 0 and gives area 2 * 2 = 4.
            while (!stack.empty() && heights[std::size_t(stack.back())] >= h) {
                int top = stack.back();
                stack.pop_back();
                int tall = heights[std::size_t(top)];
                // The column now on top is the nearest shorter one to the left, so the rectangle
                // begins just after it.
                int left = stack.empty() ? 0 : stack.back() + 1;
                int area = tall * (c - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, r - tall + 1, c - 1, r};
                }
            }
            stack.push_back(c);
        }
    }
    return best;
}

// A pixel to spare: the box's own triangles are rasterized from their own arithmetic.
constexpr float coverMargin = 1.0f;

} // namespace

bool isEmpty(const Box& box) {
    // Written as a negation so that a NaN coordinate also counts as empty, as does a box flat on
    // any axis.
    return !(box.lo.x < box.hi.x && box.lo.y < box.hi.y && box.lo.z < box.hi.z);
}

glm::vec3 cornerOf(const Box& box, int index) {
    return {index & 1 ? box.hi.x : box.lo.x, index & 2 ? box.hi.y : box.lo.y, index & 4 ? box.hi.z : box.lo.z};
}

Box boundsOf(const std::vector<glm::vec3>& points) {
    if (points.empty())
        return {};
    Box bounds{points[0], points[0]};
    for (const glm::vec3& point : points) {
        bounds.lo = glm::min(bounds.lo, point);
        bounds.hi = glm::max(bounds.hi, point);
    }
    return bounds;
}

Box partInFrontOf(const Box& occluder, const Box& surface, glm::vec3 eye) {
    Box best{};
    for (int axis = 0; axis < 3; ++axis) {
        Box part = occluder;
        // Only what lies beyond the surface's face on the eye's side is sure to be in front. With
        // the eye at 10, a surface from 2 to 3 and an occluder from 0 to 5, the part from 3 to 5
        // remains.
        if (eye[axis] > surface.hi[axis])
            part.lo[axis] = std::max(part.lo[axis], surface.hi[axis]);
        else if (eye[axis] < surface.lo[axis])
            part.hi[axis] = std::min(part.hi[axis], surface.lo[axis]);
        else
            continue; // the eye is not beyond either face across this axis
        // Emptiness is tested before volume, because cutting can leave lo past hi and a
        // meaningless product.
        if (!isEmpty(part) && (isEmpty(best) || volume(part) > volume(best)))
            best = part;
    }
    return best;
}

std::vector<Box> withJoinedRows(std::vector<Box> boxes, float tolerance) {
    // Joined rows are appended to the same list, so this count keeps each axis working from the
    // given boxes alone.
    std::size_t given = boxes.size();
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<Box> sorted(boxes.begin(), boxes.begin() + long(given));
        std::sort(sorted.begin(), sorted.end(), [axis](const Box& a, const Box& b) { return a.lo[axis] < b.lo[axis]; });
        for (std::size_t first = 0; first < sorted.size(); ++first) {
            Box row = sorted[first];
            for (std::size_t next = first + 1; next < sorted.size(); ++next) {
                const Box& box = sorted[next];
                if (box.lo[axis] > row.hi[axis] + tolerance)
                    break; // a gap: later boxes start further along still
                Box joined = row;
                // Across the row only the shared cross-section is kept, so it never sticks out
                // sideways past its boxes. Along it, boxes 0 to 1 and 1.05 to 2 with tolerance 0.1
                // become 0 to 2, small gap included.
                joined.lo = glm::max(row.lo, box.lo);
                joined.hi = glm::min(row.hi, box.hi);
                joined.lo[axis] = row.lo[axis];
                joined.hi[axis] = std::max(row.hi[axis], box.hi[axis]);
                if (isEmpty(joined))
                    continue; // their sides do not meet, but a later box's may
                row = joined;
                // Every intermediate row is kept as well, since a longer row may be thinner and
                // cover less than a shorter one.
                boxes.push_back(row);
            }
        }
    }
    return boxes;
}

std::vector<glm::vec2> windowOutline(const Box& box, const glm::mat4& viewProjection, int width, int height) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 8; ++i) {
        glm::vec4 clip = viewProjection * glm::vec4(cornerOf(box, i), 1.0f);
        // A corner beyond the near or far plane: the box's faces are cut there when drawn.
        if (!(clip.w > 0.0f && clip.z > -clip.w && clip.z < clip.w))
            return {};
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        points.push_back({(ndc.x + 1.0f) * 0.5f * float(width), (ndc.y + 1.0f) * 0.5f * float(height)});
    }
    return convexHull(points);
}

PixelRect largestCoveredRect(const std::vector<std::vector<glm::vec2>>& outlines, int width, int height,
                             int tile) {
    if (width <= 0 || height <= 0 || tile <= 0)
        return {};
    int columns = (width + tile - 1) / tile, rows = (height + tile - 1) / tile;
    std::vector<char> covered(std::size_t(columns * rows), 0);
    for (const std::vector<glm::vec2>& outline : outlines)
        if (outline.size() >= 3)
            markCoveredTiles(outline, width, height, tile, coverMargin, {0, 0, columns - 1, rows - 1}, covered);
    TileRect best = largestMarkedRect(covered, columns, rows);
    // No tile was marked, so `best` still has its default.
    if (best.c1 < best.c0)
        return {};
    // Tile indices are inclusive and pixel ends exclusive, hence the + 1; the last tile is cut at
    // the window's edge.
    return {best.c0 * tile, best.r0 * tile, std::min(width, (best.c1 + 1) * tile),
            std::min(height, (best.r1 + 1) * tile)};
}

PixelRect pixelsTouched(const std::vector<glm::vec2>& outline, int width, int height) {
    if (outline.empty())
        return {};
    auto [lo, hi] = extentOf(outline);
    // Clamped before the conversion: an outline may reach far outside the window.
    auto pixel = [](float at, int count) { return int(std::clamp(at, -1.0f, float(count) + 1.0f)); };
    // Rounded outward with a pixel more: 10.3 to 20.2 gives 9 to 22. The clamp allows one pixel
    // past each side, so an outline wholly off the window still comes out empty: from -50 to -20
    // both ends become 0.
    return {std::max(0, pixel(std::floor(lo.x), width) - 1), std::max(0, pixel(std::floor(lo.y), height) - 1),
            std::min(width, pixel(std::ceil(hi.x), width) + 1), std::min(height, pixel(std::ceil(hi.y), height) + 1)};
}

bool tilesCover(const std::vector<std::vector<glm::vec2>>& outlines, const PixelRect& region, int width, int height,
                int tile) {
    // An empty region is covered by definition; otherwise a window or tile size of zero covers
    // nothing.
    if (region.empty() || width <= 0 || height <= 0 || tile <= 0)
        return region.empty();
    int columns = (width + tile - 1) / tile, rows = (height + tile - 1) / tile;
    // x1 and y1 are exclusive, so 1 is taken off first: a region ending at 32 with tiles of 16
    // ends in tile 1. Every tile it touches must be covered whole, though different outlines may
    // cover different tiles.
    TileRect within{std::max(0, region.x0 / tile), std::max(0, region.y0 / tile),
                    std::min(columns - 1, (region.x1 - 1) / tile), std::min(rows - 1, (region.y1 - 1) / tile)};
    std::vector<char> covered(std::size_t(columns * rows), 0);
    for (const std::vector<glm::vec2>& outline : outlines)
        if (outline.size() >= 3)
            markCoveredTiles(outline, width, height, tile, coverMargin, within, covered);
    for (int r = within.r0; r <= within.r1; ++r)
        for (int c = within.c0; c <= within.c1; ++c)
            if (!covered[std::size_t(r * columns + c)])
                return false;
    return true;
}

PixelRect overlapOf(const PixelRect& a, const PixelRect& b) {
    // Rectangles that do not meet come out reversed, such as 20 to 10, so the result must be
    // tested with empty() before use.
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PixelRect boundsOf(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle still has coordinates, which would otherwise stretch the result.
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

std::vector<PixelRect> rectsAround(const PixelRect& hole, int width, int height) {
    PixelRect inside{std::max(hole.x0, 0), std::max(hole.y0, 0), std::min(hole.x1, width), std::min(hole.y1, height)};
    if (inside.empty())
        return {{0, 0, width, height}};
    // The first two bands span the full width and the side pieces fill only the rows between, so
    // no pixel is drawn twice. A hole from (20,10) to (60,30) in 100 by 50 leaves 1000 + 2000 +
    // 400 + 800 = 4200 pixels.
    std::vector<PixelRect> around = {{0, 0, width, inside.y0},
                                     {0, inside.y1, width, height},
                                     {0, inside.y0, inside.x0, inside.y1},
                                     {inside.x1, inside.y0, width, inside.y1}};
    around.erase(std::remove_if(around.begin(), around.end(), [](const PixelRect& rect) { return rect.empty(); }),
                 around.end());
    return around;
}
