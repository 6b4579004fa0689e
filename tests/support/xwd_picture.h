#pragma once
// Screenshots of one X window as xwd writes them, read into plain pixels.
#include <string>
#include <vector>

namespace xwd {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A screenshot of one window, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// xwd's dump of a 24- or 32-bit TrueColor window (ZPixmap, 32 bits a pixel), as Xvfb gives it;
// an empty picture when the file is not one.
Picture readXwd(const std::string& path);

} // namespace xwd
