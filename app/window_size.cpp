/*
 * Checks a requested size as doubles, width first, and words the first problem found; the height's
 * goes unmentioned until the width passes.
 */
#include "app/window_size.h"

#include <cmath>
#include <sstream>

std::string windowSideProblem(const std::string& side, double value) {
    // NaN equals nothing, so it fails here too; 800.5 fails because its floor is 800.
    if (value == std::floor(value) && value >= 1 && value <= maxWindowSide)
        return "";
    std::ostringstream text;
    text << "the " << side << " must be a whole number of pixels from 1 to " << maxWindowSide << ", not "
         << value;
    return text.str();
}

std::string windowSizeProblem(double width, double height) {
    std::string problem = windowSideProblem("width", width);
    return problem.empty() ? windowSideProblem("height", height) : problem;
}
