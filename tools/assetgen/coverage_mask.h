#pragma once
// Cairo paints a shape's coverage, anti-aliased edges included, into an 8-bit mask; the mask is
// then blended into the picture's floating-point pixels, so nothing already painted is rounded.
#include "assetgen/image.h"

#include <cairo.h>
#include <functional>

// `draw` fills or strokes a path in the picture's pixel coordinates; only the part of the
// picture between `min` and `max` (padded by a pixel) is touched.
void paintCoverage(Image& image, glm::vec2 min, glm::vec2 max, const std::function<void(cairo_t*)>& draw,
                   glm::vec3 colour, float alpha);
