#include "app/window_icon.h"

#include <FreeImage.h>
#include <memory>

namespace {

struct BitmapRelease {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapRelease>;

// FreeImage keeps rows from the bottom, in blue, green, red, alpha order on this machine.
void copyRowsTopFirst(FIBITMAP* bitmap, IconImage& image) {
    image.pixels.resize(std::size_t(image.side) * std::size_t(image.side) * 4);
    unsigned char* out = image.pixels.data();
    for (int y = image.side - 1; y >= 0; --y) {
        const BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < image.side; ++x, row += 4, out += 4) {
            out[0] = row[FI_RGBA_RED];
            out[1] = row[FI_RGBA_GREEN];
            out[2] = row[FI_RGBA_BLUE];
            out[3] = row[FI_RGBA_ALPHA];
        }
    }
}

} // namespace

const std::vector<int>& windowIconSides() {
    static const std::vector<int> sides = {32, 48, 64, 128, 256};
    return sides;
}

std::string windowIconPath(const std::string& iconsDirectory, int side) {
    std::string size = std::to_string(side) + "x" + std::to_string(side);
    return iconsDirectory + "/hicolor/" + size + "/apps/vexallor.png";
}

IconImage loadIconImage(const std::string& path, int side, std::string& error) {
    IconImage image;
    // Only the header first: a file of another size is refused before its pixels are read.
    if (FreeImage_GetFileType(path.c_str(), 0) != FIF_PNG) {
        error = path + ": missing or not a PNG";
        return image;
    }
    Bitmap header(FreeImage_Load(FIF_PNG, path.c_str(), FIF_LOAD_NOPIXELS));
    if (!header) {
        error = path + ": cannot be decoded";
        return image;
    }
    if (int(FreeImage_GetWidth(header.get())) != side || int(FreeImage_GetHeight(header.get())) != side) {
        error = path + ": not " + std::to_string(side) + " x " + std::to_string(side) + " pixels";
        return image;
    }
    Bitmap read(FreeImage_Load(FIF_PNG, path.c_str(), 0));
    Bitmap rgba(read ? FreeImage_ConvertTo32Bits(read.get()) : nullptr);
    if (!rgba) {
        error = path + ": cannot be decoded";
        return image;
    }
    image.side = side;
    copyRowsTopFirst(rgba.get(), image);
    return image;
}

WindowIcon loadWindowIcon(const std::string& iconsDirectory) {
    WindowIcon icon;
    for (int side : windowIconSides()) {
        std::string error;
        IconImage image = loadIconImage(windowIconPath(iconsDirectory, side), side, error);
        if (image.side > 0)
            icon.sizes.push_back(std::move(image));
        else if (icon.error.empty())
            icon.error = error;
    }
    return icon;
}
