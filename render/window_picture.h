#pragma once
// Pictures read back from the window: what screenshots, the frame benchmark's shots and the asset
// preview write, as FreeImage bitmaps.
#include <FreeImage.h>
#include <memory>
#include <string>

class Renderer;
struct FrameView;

struct PictureRelease {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Picture = std::unique_ptr<FIBITMAP, PictureRelease>;

// The bottom-left width x height pixels of the current window's back buffer, upright; null when
// FreeImage cannot make the bitmap.
Picture readWindowPicture(int width, int height);

// Writes the picture as a PNG, whole or not at all. False with the reason in `error`.
bool writePicture(const std::string& path, FIBITMAP* picture, std::string& error);

// Writes the back buffer of the current window to a PNG, whole or not at all. Empty when written,
// else the line that says why not: "cannot write the screenshot <path>: <reason>".
std::string writeScreenshot(const std::string& path, int width, int height);

// The frame drawn twice into the cleared window, the second time with the state the first
// leaves (as in play), and read back at its size.
Picture settledFramePicture(Renderer& renderer, const FrameView& view);
