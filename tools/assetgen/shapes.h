#pragma once
// Shapes painted into a picture by Cairo, with anti-aliased edges, in pixel coordinates
// (pixel (x, y) covers x..x+1, y..y+1); `alpha` is the shape's opacity over what lies beneath.
#include "assetgen/image.h"

#include <vector>

void fillRect(Image& image, float x0, float y0, float x1, float y1, glm::vec3 colour, float alpha = 1.0f);
void fillRoundedRect(Image& image, glm::vec2 min, glm::vec2 max, float radius, glm::vec3 colour,
                     float alpha = 1.0f);
void fillCircle(Image& image, glm::vec2 centre, float radius, glm::vec3 colour, float alpha = 1.0f);
void strokeCircle(Image& image, glm::vec2 centre, float radius, float width, glm::vec3 colour,
                  float alpha = 1.0f);
// A line with round ends.
void strokeLine(Image& image, glm::vec2 a, glm::vec2 b, float width, glm::vec3 colour, float alpha = 1.0f);
// Points in order around the outline; where it crosses itself, even-odd decides the inside.
void fillPolygon(Image& image, const std::vector<glm::vec2>& points, glm::vec3 colour, float alpha = 1.0f);
