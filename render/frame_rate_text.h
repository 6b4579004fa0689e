#pragma once
#include <string>

// 1 / frameSeconds in fixed notation with six decimals, as the title and the frame-rate line show it.
std::string formatFrameRate(double frameSeconds);
