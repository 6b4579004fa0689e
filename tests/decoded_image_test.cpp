// Image files read for upload whatever stands at their path: a picture, no file, a directory, a
// pipe, a huge file, or a tiny file whose header claims a huge picture.
#include "gl/decoded_image.h"
#include "tests/support/process.h"

#include <FreeImage.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::string writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string littleEndian16(unsigned value) {
    return {char(value & 0xff), char(value >> 8)};
}

// A whole GIF of one frame: a two-colour table, an image of `frame` pixels, 34 bytes or so.
std::string gif(unsigned screenWidth, unsigned screenHeight, unsigned frameWidth, unsigned frameHeight) {
    std::string bytes = "GIF89a" + littleEndian16(screenWidth) + littleEndian16(screenHeight);
    bytes += std::string("\x80\x00\x00", 3);             // a global table of 2 colours
    bytes += std::string("\x00\x00\x00\xff\xff\xff", 6); // black, white
    bytes += std::string("\x21\xf9\x04\x00\x00\x00\x00\x00", 8); // a graphic control extension
    bytes += "\x2c" + littleEndian16(0) + littleEndian16(0) + littleEndian16(frameWidth) +
             littleEndian16(frameHeight) + std::string(1, '\0');
    bytes += std::string("\x02\x02\x44\x01\x00\x3b", 6); // LZW data, end, trailer
    return bytes;
}

TEST(DecodedImage, WhateverStandsAtThePathItIsReadOrRefusedWithItsReason) {
    std::string dir = makeTempDir("decoded-image");
    std::string directory = dir + "/directory.jpg", pipe = dir + "/pipe.png", huge = dir + "/huge.png";
    fs::create_directory(directory);
    fs::create_directory(dir + "/directory.xyz");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(huge).close();
    fs::resize_file(huge, (64u << 20) + 1);
    FIBITMAP* small = FreeImage_Allocate(4, 2, 24);
    std::string smallPng = dir + "/small.png";
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, small, smallPng.c_str(), 0));
    FreeImage_Unload(small);
    std::string tooWide = "65535 x 65535 pixels, more than 16384 a side";
    struct Case {
        std::string path, consoleText, problem;
    };
    const Case cases[] = {
        {smallPng, "fif bestimmen succeeded for " + smallPng + "   & fif= 13\n", ""},
        {writeBytes(dir + "/small.gif", gif(4, 2, 4, 2)), "fif bestimmen succeeded for " + dir + "/small.gif   & fif= 25\n",
         ""},
        {dir + "/missing.jpg", "failed", "No such file or directory"},
        {directory, "failed", "is a directory"},
        {dir + "/directory.xyz", "fif still unknown failed", "is a directory"},
        {huge, "failed", "is larger than 67108864 bytes"},
        {writeBytes(dir + "/noise.xyz", "neither a picture nor anything"), "fif still unknown failed",
         "unknown image format"},
        // FreeImage cannot read a GIF's header alone; both sizes it allocates by are read first.
        {writeBytes(dir + "/huge-screen.gif", gif(65535, 65535, 65535, 65535)), "failed", tooWide},
        {writeBytes(dir + "/huge-frame.gif", gif(4, 2, 65535, 65535)), "failed", tooWide},
        {writeBytes(dir + "/cut.gif", gif(4, 2, 4, 2).substr(0, 20)), "failed", "cannot be decoded"},
        // Nor an XBM's: such formats are refused before decoding.
        {writeBytes(dir + "/picture.xbm",
                    "#define p_width 8\n#define p_height 2\nstatic char p_bits[] = {0x00, 0xff};\n"),
         "failed", "its size cannot be read before decoding (XBM)"},
        // Last: opened, it would wait for a writer.
        {pipe, "failed", "is not a regular file"},
    };
    for (const Case& c : cases) {
        DecodedImage image = decodeImage(c.path);
        EXPECT_EQ(image.consoleText, c.consoleText) << c.path;
        EXPECT_EQ(image.problem, c.problem) << c.path;
        EXPECT_EQ(image.levels.empty(), !c.problem.empty()) << c.path;
    }
}

} // namespace
