/*
 * Each shape is handed to paintCoverage as a bounding box, a callback that draws it with Cairo, a
 * colour and an opacity. The callback only builds a path and fills or strokes it, in the same
 * image coordinates as the box. The box is worked out separately from the path, so a change to a
 * shape's reach has to be made in both.
 */
#include "assetgen/shapes.h"

#include "assetgen/coverage_mask.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

} // namespace

void fillRect(Image& image, float x0, float y0, float x1, float y1, glm::vec3 colour, float alpha) {
    paintCoverage(
        image, {x0, y0}, {x1, y1},
        [&](cairo_t* cr) {
            cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
            cairo_fill(cr);
        },
        colour, alpha);
}

void fillRoundedRect(Image& image, glm::vec2 min, glm::vec2 max, float radius, glm::vec3 colour,
                     float alpha) {
    paintCoverage(
        image, min, max,
        [&](cairo_t* cr) {
            const double r = radius;
            // Starts without a current point, so no stray line leads into the first arc. The arcs
            // then run clockwise from the top right corner, and Cairo joins the end of one to the
            // start of the next, which draws the straight sides. The radius should be at most half
            // the shorter side, or the corners overlap.
            cairo_new_sub_path(cr);
            cairo_arc(cr, max.x - r, min.y + r, r, -pi / 2, 0);
            cairo_arc(cr, max.x - r, max.y - r, r, 0, pi / 2);
            cairo_arc(cr, min.x + r, max.y - r, r, pi / 2, pi);
            cairo_arc(cr, min.x + r, min.y + r, r, pi, 3 * pi / 2);
            cairo_close_path(cr);
            cairo_fill(cr);
        },
        colour, alpha);
}

void fillCircle(Image& image, glm::vec2 centre, float radius, glm::vec3 colour, float alpha) {
    paintCoverage(
        image, centre - glm::vec2(radius), centre + glm::vec2(radius),
        [&](cairo_t* cr) {
            cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * pi);
            cairo_fill(cr);
        },
        colour, alpha);
}

void strokeCircle(Image& image, glm::vec2 centre, float radius, float width, glm::vec3 colour, float alpha) {
    // A stroke lies half inside and half outside its path: radius 92 with width 6 covers 89 to 95,
    // so the box must reach 95.
    const glm::vec2 reach(radius + width * 0.5f);
    paintCoverage(
        image, centre - reach, centre + reach,
        [&](cairo_t* cr) {
            cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * pi);
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
        },
        colour, alpha);
}

void strokeLine(Image& image, glm::vec2 a, glm::vec2 b, float width, glm::vec3 colour, float alpha) {
    // The round caps extend half the width past both ends. Taking min and max of the ends lets a
    // and b come in either order.
    const glm::vec2 reach(width * 0.5f);
    paintCoverage(
        image, glm::min(a, b) - reach, glm::max(a, b) + reach,
        [&](cairo_t* cr) {
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            cairo_set_line_width(cr, width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        },
        colour, alpha);
}

void fillPolygon(Image& image, const std::vector<glm::vec2>& points, glm::vec3 colour, float alpha) {
    // Fewer than three points enclose no area, and returning here also keeps points[0] from being
    // read on an empty list.
    if (points.size() < 3)
        return;
    glm::vec2 min = points[0], max = points[0];
    for (glm::vec2 p : points) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    paintCoverage(
        image, min, max,
        [&](cairo_t* cr) {
            // Without a current point, Cairo treats the first line_to as a move_to, so the first
            // point needs no special case.
            for (glm::vec2 p : points)
                cairo_line_to(cr, p.x, p.y);
            cairo_close_path(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        },
        colour, alpha);
}
