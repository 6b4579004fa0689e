/*
 * Blends a shape drawn by a callback into a picture, using a temporary mask no larger than the
 * shape's padded bounds.
 */
#include "assetgen/coverage_mask.h"

#include <algorithm>
#include <cmath>

void paintCoverage(Image& image, glm::vec2 min, glm::vec2 max, const std::function<void(cairo_t*)>& draw,
                   glm::vec3 colour, float alpha) {
    // The upper bounds are exclusive: x from 10.4 to 20.2 gives x0 = 9 and x1 = 22, so columns 9
    // to 21.
    const int x0 = std::max(0, int(std::floor(min.x)) - 1), y0 = std::max(0, int(std::floor(min.y)) - 1);
    const int x1 = std::min(image.width, int(std::ceil(max.x)) + 1);
    const int y1 = std::min(image.height, int(std::ceil(max.y)) + 1);
    if (x1 <= x0 || y1 <= y0 || alpha <= 0.0f)
        return;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
    cairo_t* cr = cairo_create(mask);
    // Shifts the origin so that `draw` can keep using picture coordinates.
    cairo_translate(cr, -x0, -y0);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    draw(cr);
    cairo_destroy(cr);
    // Cairo must finish pending drawing before its pixels are read directly.
    cairo_surface_flush(mask);
    if (cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* data = cairo_image_surface_get_data(mask);
        // Rows may be padded, so the stride can exceed the mask's width.
        const int stride = cairo_image_surface_get_stride(mask);
        const float strength = std::min(alpha, 1.0f) / 255.0f;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char coverage = data[(y - y0) * stride + (x - x0)];
                if (coverage != 0) {
                    glm::vec3& p = image.at(x, y);
                    // Coverage 128 at alpha 0.5 moves the pixel about 25% towards `colour`.
                    p = glm::mix(p, colour, coverage * strength);
                }
            }
    }
    cairo_surface_destroy(mask);
}
