#pragma once
// GL draws no viewport wider or taller than GL_MAX_VIEWPORT_DIMS (16384 on Mesa, llvmpipe
// included). Above it lie the X protocol's own limit (32767), where xcb aborts on the frame's
// image, and X's BadValue.
constexpr int maxWindowSide = 16384;
