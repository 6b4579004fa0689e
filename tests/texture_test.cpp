// Loading images of every kind into textures: console lines, formats and pixels read back.
#include "render/gl.h"
#include "render/texture.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <FreeImage.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

struct CapturedOutput {
    std::ostringstream text;
    std::streambuf* previous;
    CapturedOutput() : previous(std::cout.rdbuf(text.rdbuf())) {}
    ~CapturedOutput() { std::cout.rdbuf(previous); }
};

// A 4 x 2 picture whose bottom-left pixel is (200, 30, 10), the rest (10, 120, 240).
FIBITMAP* makeColourPicture(int bpp) {
    FIBITMAP* bitmap = FreeImage_Allocate(4, 2, bpp);
    for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 4; ++x) {
            RGBQUAD colour{};
            bool corner = x == 0 && y == 0;
            colour.rgbRed = corner ? 200 : 10;
            colour.rgbGreen = corner ? 30 : 120;
            colour.rgbBlue = corner ? 10 : 240;
            colour.rgbReserved = 128;
            FreeImage_SetPixelColor(bitmap, x, y, &colour);
        }
    return bitmap;
}

FIBITMAP* makeGreyPicture() {
    FIBITMAP* bitmap = FreeImage_Allocate(4, 2, 8);
    RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    for (int i = 0; i < 256; ++i)
        palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = BYTE(i);
    for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 4; ++x) {
            BYTE value = (x == 0 && y == 0) ? 77 : 180;
            FreeImage_SetPixelIndex(bitmap, x, y, &value);
        }
    return bitmap;
}

std::string save(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, const std::string& path) {
    EXPECT_TRUE(FreeImage_Save(format, bitmap, path.c_str(), 0)) << path;
    FreeImage_Unload(bitmap);
    return path;
}

std::vector<unsigned char> texelsOf(const Texture& texture) {
    std::vector<unsigned char> texels(static_cast<std::size_t>(texture.width) * texture.height * 3);
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

GLint levelZeroInternalFormat(const Texture& texture) {
    GLint format = 0;
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return format;
}

class TextureLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ensureGlContext());
        dir = makeTempDir();
    }
    std::string dir;
};

TEST_F(TextureLoading, UploadsEachBitDepthAsTheGameExpects) {
    struct Case {
        std::string name;
        std::string path;
        int fif;
        GLint internalFormat;
        unsigned char corner[3], rest[3];
    };
    // 32-bit images go up with the library's byte order taken as RGBA: red and blue trade places.
    const Case cases[] = {
        {"24-bit BMP",
         save(makeColourPicture(24), FIF_BMP, dir + "/c24.bmp"),
         FIF_BMP,
         GL_RGB,
         {200, 30, 10},
         {10, 120, 240}},
        {"24-bit PNG",
         save(makeColourPicture(24), FIF_PNG, dir + "/c24.png"),
         FIF_PNG,
         GL_RGB,
         {200, 30, 10},
         {10, 120, 240}},
        {"32-bit PNG",
         save(makeColourPicture(32), FIF_PNG, dir + "/c32.png"),
         FIF_PNG,
         GL_RGB,
         {10, 30, 200},
         {240, 120, 10}},
        {"8-bit grey PNG",
         save(makeGreyPicture(), FIF_PNG, dir + "/g8.png"),
         FIF_PNG,
         GL_LUMINANCE,
         {77, 77, 77},
         {180, 180, 180}},
        {"PNG named .jpg",
         save(makeColourPicture(24), FIF_PNG, dir + "/lying.jpg"),
         FIF_PNG,
         GL_RGB,
         {200, 30, 10},
         {10, 120, 240}},
    };
    for (const Case& c : cases) {
        CapturedOutput output;
        Texture texture(c.path);
        EXPECT_EQ(output.text.str(),
                  "fif bestimmen succeeded for " + c.path + "   & fif= " + std::to_string(c.fif) + "\n")
            << c.name;
        ASSERT_EQ(texture.width, 4) << c.name;
        ASSERT_EQ(texture.height, 2) << c.name;
        GLint internal = levelZeroInternalFormat(texture);
        if (c.internalFormat == GL_RGB)
            EXPECT_TRUE(internal == GL_RGB || internal == GL_RGB8) << c.name << " " << internal;
        else
            EXPECT_TRUE(internal == GL_LUMINANCE || internal == GL_LUMINANCE8) << c.name << " " << internal;
        std::vector<unsigned char> texels = texelsOf(texture);
        // A luminance texture reads back as (L, 0, 0).
        int channels = c.internalFormat == GL_LUMINANCE ? 1 : 3;
        for (int i = 0; i < channels; ++i) {
            EXPECT_EQ(texels[i], c.corner[i]) << c.name << " corner channel " << i;
            EXPECT_EQ(texels[3 * 5 + i], c.rest[i]) << c.name << " texel (1, 1) channel " << i;
        }
    }
}

TEST_F(TextureLoading, ConvertsUnusualBitDepthsInsteadOfUploadingGarbage) {
    struct Case {
        std::string name;
        FIBITMAP* bitmap;
    };
    FIBITMAP* colour = makeColourPicture(24);
    const Case cases[] = {
        {"1-bit", FreeImage_Threshold(colour, 100)},      {"4-bit", FreeImage_ConvertTo4Bits(colour)},
        {"16-bit", FreeImage_ConvertTo16Bits565(colour)}, {"48-bit", FreeImage_ConvertToRGB16(colour)},
        {"64-bit", FreeImage_ConvertToRGBA16(colour)},
    };
    FreeImage_Unload(colour);
    for (const Case& c : cases) {
        ASSERT_NE(c.bitmap, nullptr) << c.name;
        std::string path =
            save(c.bitmap,
                 c.name == "16-bit"                         ? FIF_BMP
                 : (c.name == "1-bit" || c.name == "4-bit") ? FIF_BMP
                                                            : FIF_TIFF,
                 dir + "/" + c.name +
                     (c.name == "16-bit" || c.name == "1-bit" || c.name == "4-bit" ? ".bmp" : ".tif"));
        CapturedOutput output;
        Texture texture(path);
        EXPECT_EQ(texture.width, 4) << c.name << ": " << output.text.str();
        EXPECT_EQ(texture.height, 2) << c.name;
        std::vector<unsigned char> texels = texelsOf(texture);
        if (c.name == "48-bit" || c.name == "16-bit") {
            EXPECT_NEAR(texels[3 * 5 + 2], 240, 8) << c.name << ": blue of an ordinary texel";
        }
    }
}

TEST_F(TextureLoading, UnreadableFilesLeaveAnEmptyTextureAndSayFailed) {
    std::ofstream(dir + "/empty.jpg").close();
    std::ofstream(dir + "/noise.jpg") << "this is not a picture at all, just text";
    std::ofstream(dir + "/noise.xyz") << "neither is this";
    struct Case {
        std::string path, output;
    };
    const Case cases[] = {
        {dir + "/missing.jpg", "failed"},
        {dir + "/empty.jpg", "failed"},
        {dir + "/noise.jpg", "failed"},
        {dir + "/noise.xyz", "fif still unknown failed"},
    };
    for (const Case& c : cases) {
        CapturedOutput output;
        Texture texture(c.path);
        EXPECT_EQ(output.text.str(), c.output) << c.path;
        EXPECT_EQ(texture.width, 0);
        EXPECT_EQ(texture.height, 0);
        EXPECT_NE(texture.handle, 0u) << "a texture name exists all the same";
    }
}

TEST_F(TextureLoading, RefusesAHugePictureInATinyFile) {
    // A BMP header claiming 60000 x 60000 pixels over a few bytes of data.
    std::string path = dir + "/huge.bmp";
    FIBITMAP* small = makeColourPicture(24);
    save(small, FIF_BMP, path);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    int side = 60000;
    file.seekp(18);
    file.write(reinterpret_cast<const char*>(&side), 4);
    file.write(reinterpret_cast<const char*>(&side), 4);
    file.close();

    CapturedOutput output;
    Texture texture(path);
    EXPECT_EQ(output.text.str(), "failed");
    EXPECT_EQ(texture.width, 0);
}

TEST_F(TextureLoading, BindAppliesTheSamplingModeAndLeavesTheUnitActive) {
    Texture texture(save(makeColourPicture(24), FIF_BMP, dir + "/bind.bmp"));
    for (bool nearest : {true, false}) {
        nearestSampling = nearest;
        texture.bind(1);
        GLint active = 0, filter = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        EXPECT_EQ(active, GL_TEXTURE1);
        EXPECT_EQ(filter, nearest ? GL_NEAREST : GL_LINEAR);
        GLint minFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    }
    texture.bind(0);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
}

} // namespace
