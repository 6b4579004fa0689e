#pragma once
// One hidden GLFW window per test binary, created on first use and kept for the whole run.
// It becomes the game's window, so the platforms find it.

// Creates (once) a hidden window of the given size with the game's context hints; returns true
// when a GL 3.3 compatibility context is current.
bool ensureGlContext(int width = 800, int height = 600);

// Reads back the current framebuffer (bottom-left origin) as RGB bytes.
#include <string>
#include <vector>
struct Rgb {
    int r, g, b;
};
std::vector<unsigned char> readPixels(int x, int y, int width, int height);
Rgb pixelAt(int x, int y);
// Writes the window's back buffer to a PNG (bottom-left origin kept upright).
bool saveScreenshot(const std::string& path, int width, int height);

// A program of the game's from its two files; a failure to build it fails the test, with GL's
// message, and gives null.
#include <memory>
class ShaderProgram;
std::unique_ptr<ShaderProgram> buildTestProgram(const std::string& vertexPath, const std::string& fragmentPath);
