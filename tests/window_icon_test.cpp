// The window's icon: every size the game ships is read, upright and in GLFW's byte order, and a
// size that cannot be read is left out with its reason.
#include "app/window_icon.h"
#include "tests/support/process.h"

#include <FreeImage.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A square PNG: the top row opaque red, every other row half-transparent blue.
void writeTwoColourIcon(const std::string& path, int side) {
    FIBITMAP* bitmap = FreeImage_Allocate(side, side, 32);
    for (int y = 0; y < side; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y); // FreeImage's row 0 is the bottom one
        bool top = y == side - 1;
        for (int x = 0; x < side; ++x, row += 4) {
            row[FI_RGBA_RED] = top ? 255 : 0;
            row[FI_RGBA_GREEN] = 0;
            row[FI_RGBA_BLUE] = top ? 0 : 255;
            row[FI_RGBA_ALPHA] = top ? 255 : 128;
        }
    }
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0));
    FreeImage_Unload(bitmap);
}

TEST(WindowIcon, EveryShippedSizeIsRead) {
    WindowIcon icon = loadWindowIcon(std::string(VEXALLOR_ASSETS_DIR) + "/icons");
    EXPECT_EQ(icon.error, "");
    ASSERT_EQ(icon.sizes.size(), windowIconSides().size());
    for (std::size_t i = 0; i < icon.sizes.size(); ++i) {
        const IconImage& image = icon.sizes[i];
        EXPECT_EQ(image.side, windowIconSides()[i]);
        ASSERT_EQ(image.pixels.size(), std::size_t(image.side) * std::size_t(image.side) * 4);
        // The corners are cut round and clear; the middle is the door, opaque.
        EXPECT_EQ(image.pixels[3], 0) << image.side;
        std::size_t middle = (std::size_t(image.side / 2) * std::size_t(image.side) + std::size_t(image.side / 2)) * 4;
        EXPECT_EQ(image.pixels[middle + 3], 255) << image.side;
    }
}

TEST(WindowIcon, RowsComeTopFirstInRedGreenBlueAlpha) {
    std::string dir = makeTempDir("vexallor-icon");
    std::string path = dir + "/icon.png";
    writeTwoColourIcon(path, 32);
    std::string error;
    IconImage image = loadIconImage(path, 32, error);
    ASSERT_EQ(image.side, 32) << error;
    const unsigned char* first = image.pixels.data();
    const unsigned char* last = first + image.pixels.size() - 4;
    EXPECT_EQ(std::vector<int>(first, first + 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<int>(last, last + 4), (std::vector<int>{0, 0, 255, 128}));
    fs::remove_all(dir);
}

TEST(WindowIcon, AFileThatIsNoIconOfItsSizeIsLeftOutWithItsReason) {
    std::string dir = makeTempDir("vexallor-icons");
    for (int side : windowIconSides()) {
        fs::create_directories(fs::path(windowIconPath(dir, side)).parent_path());
        writeTwoColourIcon(windowIconPath(dir, side), side);
    }
    struct Case {
        int side;
        std::function<void(const std::string&)> spoil;
        std::string reason;
    };
    const Case cases[] = {
        {48, [](const std::string& path) { fs::remove(path); }, "missing or not a PNG"},
        {64, [](const std::string& path) { writeTwoColourIcon(path, 65); }, "not 64 x 64 pixels"},
        {128, [](const std::string& path) { fs::resize_file(path, 20); }, "cannot be decoded"},
        {256, [](const std::string& path) { fs::resize_file(path, 120); }, "cannot be decoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        std::string path = windowIconPath(dir, c.side);
        fs::copy_file(path, path + ".kept");
        c.spoil(path);
        WindowIcon icon = loadWindowIcon(dir);
        EXPECT_EQ(icon.error, path + ": " + c.reason);
        EXPECT_EQ(icon.sizes.size(), windowIconSides().size() - 1);
        for (const IconImage& image : icon.sizes)
            EXPECT_NE(image.side, c.side);
        fs::rename(path + ".kept", path);
    }
    fs::remove_all(dir);
}

} // namespace
