/*
 * Formats the inverse of a frame's length: 0.02 seconds gives "50.000000".
 */
#include "render/frame_rate_text.h"

#include <cstdio>

std::string formatFrameRate(double frameSeconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", 1.0 / frameSeconds);
    return text;
}
