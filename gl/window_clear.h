#pragma once
// Clears colour, depth and stencil of the window's framebuffer before a frame.
//
// The window has a packed depth-stencil buffer. Clearing its depth alone makes the software
// renderer keep every word's stencil bits, one masked read and write per sample, which cost a
// third of a bare frame at 1280 x 768; clearing both writes the words whole.
void clearWindow();
