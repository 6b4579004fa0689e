// Loading images of every kind into textures: console lines, formats and pixels read back.
#include "gl/gl.h"
#include "gl/image_prefetch.h"
#include "gl/mip_chain.h"
#include "gl/texture.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"
#include "tests/support/texture_readback.h"

#include <FreeImage.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

// Collects what is written to std::cout during its lifetime, then gives the stream its old buffer
// back. Text printed with printf is not caught.
struct CapturedOutput {
    // Has to stay declared before previous, whose initialiser already uses this buffer: members
    // are initialised in the order of their declaration.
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
            // The alpha value counts in 32-bit pictures only; a 24-bit bitmap has no room for it.
            colour.rgbReserved = 128;
            FreeImage_SetPixelColor(bitmap, x, y, &colour);
        }
    return bitmap;
}

// An 8-bit picture of the same shape: bottom-left 77, the rest 180. The palette maps each index to
// the grey of the same number, so an index can be compared directly with the texel read back.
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

// Takes over the bitmap and frees it, whether or not the write succeeded. Returning the path lets
// a call stand where a file name is wanted, as in the case tables below.
std::string save(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, const std::string& path) {
    EXPECT_TRUE(FreeImage_Save(format, bitmap, path.c_str(), 0)) << path;
    FreeImage_Unload(bitmap);
    return path;
}

// Each test gets its own directory, so files of the same name from different tests cannot meet.
// The assertion ends SetUp early when there is no context, and the test body is then not run.
class TextureLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ensureGlContext());
        dir = makeTempDir();
    }
    std::string dir;
};

// Level 0 of noise, so that a filter taking the wrong pixels or weights cannot pass by luck.
std::vector<unsigned char> noisyChain(const std::vector<MipLevel>& levels) {
    // The block has room for the whole chain, but only level 0 is filled here; the smaller levels
    // stay zero until fillMipLevels writes them.
    std::vector<unsigned char> block(mipChainSize(levels));
    // Seeded from the size alone, so a failing case gives the same noise on every run.
    unsigned state = 12345u + unsigned(levels[0].width * 31 + levels[0].height);
    for (std::size_t i = 0; i < levels[0].size; ++i) {
        state = state * 1103515245u + 12345u;
        // Takes bits 23 to 30 of the state. The low bits of such a generator repeat after a few
        // steps and would make a regular pattern.
        block[i] = static_cast<unsigned char>(state >> 23);
    }
    return block;
}

// The chain made on the CPU against the one GL generates from the same level 0, level by level.
TEST_F(TextureLoading, MipChainMatchesWhatGlGenerates) {
    struct Case {
        int width, height, channels;
    };
    // Besides squares, the sizes include strips one texel wide or high, where only one side can
    // still shrink, and sides that turn odd on the way down: 20 x 12 goes to 10 x 6, 5 x 3, 2 x 1
    // and 1 x 1.
    const Case cases[] = {{16, 16, 4}, {32, 16, 4}, {8, 32, 4}, {1, 16, 4}, {16, 1, 4},
                          {20, 12, 4}, {7, 5, 4},   {16, 16, 1}, {1, 8, 1},  {24, 12, 1}};
    int largestDifference = 0;
    for (const Case& c : cases) {
        std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.channels);
        std::vector<MipLevel> levels = mipLevelsOf(c.width, c.height, c.channels);
        std::vector<unsigned char> block = noisyChain(levels);
        fillMipLevels(block.data(), levels, c.channels);
        // The same format serves for the upload and for reading back, so the channel order cancels
        // out and byte i of made belongs to byte i of ours.
        GLenum format = c.channels == 4 ? GL_BGRA : GL_LUMINANCE;
        GLint internal = c.channels == 4 ? GL_RGB : GL_LUMINANCE;
        GLuint handle = 0;
        glGenTextures(1, &handle);
        glBindTexture(GL_TEXTURE_2D, handle);
        // One-channel levels can have rows of 1 or 2 bytes, and the chain holds them without
        // padding. Both alignments must be 1 for GL to read and write them that way.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, c.width, c.height, 0, format, GL_UNSIGNED_BYTE, block.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        for (std::size_t level = 0; level < levels.size(); ++level) {
            GLint width = 0, height = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, GLint(level), GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, GLint(level), GL_TEXTURE_HEIGHT, &height);
            ASSERT_EQ(width, levels[level].width) << name << " level " << level;
            ASSERT_EQ(height, levels[level].height) << name << " level " << level;
            std::vector<unsigned char> made(levels[level].size);
            glGetTexImage(GL_TEXTURE_2D, GLint(level), format, GL_UNSIGNED_BYTE, made.data());
            const unsigned char* ours = block.data() + levels[level].offset;
            int worst = 0;
            // Alpha is not stored in an RGB texture: compare the three colours only.
            for (std::size_t i = 0; i < made.size(); ++i)
                if (c.channels == 1 || i % 4 != 3)
                    worst = std::max(worst, std::abs(int(made[i]) - int(ours[i])));
            // The two filters may round differently by one step, but no more.
            EXPECT_LE(worst, 1) << name << " level " << level;
            largestDifference = std::max(largestDifference, worst);
        }
        EXPECT_EQ(levels.back().width * levels.back().height, 1) << name;
        // Back to GL's default, because the context and its state outlive this test.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glDeleteTextures(1, &handle);
    }
    std::printf("largest difference from GL's own chain: %d\n", largestDifference);
}

// The game's own pictures, every level, against GL generating the levels from the same level 0:
// the picture on screen is what it was when GL made the levels.
TEST_F(TextureLoading, GamePicturesKeepTheLevelsGlWouldMake) {
    int largestDifference = 0;
    for (const char* path : {"textures/scene_wall_1.jpg", "textures/treeNormals.png", "textures/soccer_ball_diffuse.bmp"}) {
        CapturedOutput output;
        Texture ours(decodeImage(path)); // the decoded levels, not the chain compressed beside them
        ASSERT_GT(ours.width, 0) << path;
        std::vector<unsigned char> levelZero = texelsOf(ours);
        GLuint generated = 0;
        glGenTextures(1, &generated);
        glBindTexture(GL_TEXTURE_2D, generated);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, ours.width, ours.height, 0, GL_RGB, GL_UNSIGNED_BYTE, levelZero.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        int levels = 0;
        for (int w = ours.width, h = ours.height, level = 0;; w = std::max(1, w / 2), h = std::max(1, h / 2), ++level) {
            std::vector<unsigned char> mine(std::size_t(w) * h * 3), theirs(mine.size());
            glBindTexture(GL_TEXTURE_2D, ours.handle);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, mine.data());
            glBindTexture(GL_TEXTURE_2D, generated);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, theirs.data());
            for (std::size_t i = 0; i < mine.size(); ++i)
                largestDifference = std::max(largestDifference, std::abs(int(mine[i]) - int(theirs[i])));
            ++levels;
            if (w == 1 && h == 1)
                break;
        }
        GLint smallest = 0;
        glBindTexture(GL_TEXTURE_2D, ours.handle);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, levels - 1, GL_TEXTURE_WIDTH, &smallest);
        EXPECT_EQ(smallest, 1) << path << ": every level down to 1 x 1 is there";
        glDeleteTextures(1, &generated);
    }
    EXPECT_LE(largestDifference, 1);
    std::printf("largest difference from GL's levels in the game's pictures: %d\n", largestDifference);
}

// The level counts must agree before the loop may index both lists. A failed assertion leaves this
// helper only, and the calling test goes on. The pixels are compared inside EXPECT_TRUE so that a
// mismatch does not print whole buffers.
void expectSameImage(const DecodedImage& got, const DecodedImage& wanted, const std::string& what) {
    EXPECT_EQ(got.consoleText, wanted.consoleText) << what;
    EXPECT_EQ(got.channels, wanted.channels) << what;
    ASSERT_EQ(got.levels.size(), wanted.levels.size()) << what;
    EXPECT_TRUE(got.pixels == wanted.pixels) << what;
    for (std::size_t i = 0; i < got.levels.size(); ++i) {
        EXPECT_EQ(got.levels[i].width, wanted.levels[i].width) << what << " level " << i;
        EXPECT_EQ(got.levels[i].height, wanted.levels[i].height) << what << " level " << i;
        EXPECT_EQ(got.levels[i].offset, wanted.levels[i].offset) << what << " level " << i;
    }
}

class ImageReadAhead : public TextureLoading {
  protected:
    // The base SetUp comes first because it creates dir, which the paths below build on. The
    // missing file gets a name but is never written.
    void SetUp() override {
        TextureLoading::SetUp();
        colour = save(makeColourPicture(24), FIF_BMP, dir + "/colour.bmp");
        grey = save(makeGreyPicture(), FIF_PNG, dir + "/grey.png");
        rgba = save(makeColourPicture(32), FIF_PNG, dir + "/rgba.png");
        missing = dir + "/missing.jpg";
    }
    std::string colour, grey, rgba, missing;
};

// Taken in the order given, each image is the one its file holds, with the lines reading it prints,
// whichever read-ahead depth and even where a file repeats or cannot be read.
TEST_F(ImageReadAhead, GivesEachFileItsOwnImageInOrder) {
    // Colour and grey come twice, and the unreadable file stands in the middle, so images handed
    // out one place too early or too late would show.
    const std::vector<std::string> order = {colour, grey, missing, colour, rgba, grey};
    // From one image ahead to a depth greater than the six files in the list.
    for (std::size_t depth : {1u, 2u, 8u}) {
        ImagePrefetch prefetch(order, depth);
        for (std::size_t i = 0; i < order.size(); ++i) {
            std::string what = "depth " + std::to_string(depth) + ", image " + std::to_string(i);
            expectSameImage(prefetch.take(order[i]), decodeImage(order[i]), what);
            // The image comparison alone would also pass if take read every file on the spot. The
            // count tells the two apart, as it rises only for images that come from the
            // read-ahead.
            EXPECT_EQ(prefetch.taken(), i + 1) << what << ": not taken from those read ahead";
        }
    }
}

// A file asked for out of turn is read on the spot; the order ahead carries on from where it was.
TEST_F(ImageReadAhead, AFileOutOfTurnIsReadOnTheSpot) {
    ImagePrefetch prefetch({colour, grey, rgba});
    // rgba is third in the order but asked for first. The count stays 0, and the loop below still
    // gets it in its own turn.
    expectSameImage(prefetch.take(rgba), decodeImage(rgba), "rgba out of turn");
    EXPECT_EQ(prefetch.taken(), 0u);
    expectSameImage(prefetch.take(missing), decodeImage(missing), "a file not in the order");
    EXPECT_EQ(prefetch.taken(), 0u);
    for (const std::string& path : {colour, grey, rgba})
        expectSameImage(prefetch.take(path), decodeImage(path), path + " in turn");
    EXPECT_EQ(prefetch.taken(), 3u);
    // With the order used up, a file that was once in it is read on the spot as well, and the
    // count stays at 3.
    expectSameImage(prefetch.take(colour), decodeImage(colour), "colour after the order ran out");
    EXPECT_EQ(prefetch.taken(), 3u);
}

// A read-ahead dropped part-way (a window closed on the opening picture, a test that builds half a
// scene, a second game started in the same process) ends its thread and frees what it read; a leak
// shows in the sanitizer run, a reader left waiting would hang here.
TEST_F(ImageReadAhead, DroppedPartWayItEndsCleanly) {
    std::vector<std::string> many(40, colour);
    // Drops the reader before anything was taken, early on, and after all 40 images were taken.
    for (std::size_t taken : {0u, 1u, 5u, 40u})
        for (std::size_t depth : {1u, 3u}) {
            // Held by pointer so that it can be destroyed at a chosen moment, while the second
            // reader is alive.
            auto first = std::make_unique<ImagePrefetch>(many, depth);
            for (std::size_t i = 0; i < taken; ++i)
                ASSERT_EQ(first->take(colour).levels.size(), 3u); // 4 x 2, 2 x 1, 1 x 1
            EXPECT_EQ(first->taken(), taken);
            // As a second game would: a new reader over the same files while the first is dropped.
            ImagePrefetch second(many, depth);
            first.reset();
            // Comes after the first reader is gone: anything the two shared would now be missing
            // or spoiled.
            expectSameImage(second.take(colour), decodeImage(colour), "the second reader's first image");
        }
}

// A size limit leaves out the finest levels and keeps the rest exactly as in the whole chain, read
// ahead or not, and the texture is made at the first level kept.
TEST_F(ImageReadAhead, ASizeLimitLeavesOutTheFinestLevelsAlone) {
    struct Case {
        int largestSide;
        std::size_t levelsLeftOut;
    };
    const Case cases[] = {{0, 0}, {4, 0}, {9, 0}, {3, 1}, {2, 1}, {1, 2}};
    for (const std::string& path : {colour, grey}) {
        const DecodedImage whole = decodeImage(path);
        ASSERT_EQ(whole.levels.size(), 3u) << path;
        for (const Case& c : cases) {
            std::string what = path + " cut to " + std::to_string(c.largestSide);
            const MipLevel& first = whole.levels[c.levelsLeftOut];
            ImagePrefetch prefetch({path}, 1, 2, [&](const std::string&) { return c.largestSide; });
            for (const DecodedImage& cut : {decodeImage(path, c.largestSide), prefetch.take(path)}) {
                EXPECT_EQ(cut.consoleText, whole.consoleText) << what;
                ASSERT_EQ(cut.levels.size(), whole.levels.size() - c.levelsLeftOut) << what;
                std::vector<unsigned char> kept(whole.pixels.begin() + std::ptrdiff_t(first.offset),
                                                whole.pixels.end());
                EXPECT_TRUE(cut.pixels == kept) << what;
                for (std::size_t i = 0; i < cut.levels.size(); ++i) {
                    EXPECT_EQ(cut.levels[i].width, whole.levels[i + c.levelsLeftOut].width) << what;
                    EXPECT_EQ(cut.levels[i].offset, whole.levels[i + c.levelsLeftOut].offset - first.offset)
                        << what;
                }
            }
            Texture texture(decodeImage(path, c.largestSide));
            EXPECT_EQ(texture.width, first.width) << what;
            EXPECT_EQ(texture.height, first.height) << what;
            GLint uploadedWidth = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &uploadedWidth);
            EXPECT_EQ(uploadedWidth, first.width) << what;
        }
    }
}

TEST_F(TextureLoading, UploadsEachBitDepthAsTheGameExpects) {
    struct Case {
        std::string name;
        std::string path;
        // The format number expected in the console line. It follows the content and not the name:
        // the PNG named .jpg must report FIF_PNG.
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
        // Has to exist before the texture, whose constructor prints the line being checked.
        CapturedOutput output;
        Texture texture(c.path);
        EXPECT_EQ(output.text.str(),
                  "fif bestimmen succeeded for " + c.path + "   & fif= " + std::to_string(c.fif) + "\n")
            << c.name;
        ASSERT_EQ(texture.width, 4) << c.name;
        ASSERT_EQ(texture.height, 2) << c.name;
        GLint internal = levelZeroInternalFormat(texture);
        // GL may answer with the sized format it picked for the generic one requested, so both
        // count as right.
        if (c.internalFormat == GL_RGB)
            EXPECT_TRUE(internal == GL_RGB || internal == GL_RGB8) << c.name << " " << internal;
        else
            EXPECT_TRUE(internal == GL_LUMINANCE || internal == GL_LUMINANCE8) << c.name << " " << internal;
        std::vector<unsigned char> texels = texelsOf(texture);
        // A luminance texture reads back as (L, 0, 0).
        int channels = c.internalFormat == GL_LUMINANCE ? 1 : 3;
        // The corner is texel (0, 0). The other one checked is number 5, that is 1 * 4 + 1 in a
        // picture 4 wide, hence the offset 3 * 5. A picture turned upside down would put the wrong
        // colour in the corner.
        for (int i = 0; i < channels; ++i) {
            EXPECT_EQ(texels[i], c.corner[i]) << c.name << " corner channel " << i;
            EXPECT_EQ(texels[3 * 5 + i], c.rest[i]) << c.name << " texel (1, 1) channel " << i;
        }
    }
}

TEST_F(TextureLoading, ConvertsUnusualBitDepthsInsteadOfUploadingGarbage) {
    struct Case {
        std::string name;
        // Owned by the table until save frees it, so each entry can be saved once only.
        FIBITMAP* bitmap;
    };
    FIBITMAP* colour = makeColourPicture(24);
    const Case cases[] = {
        {"1-bit", FreeImage_Threshold(colour, 100)},      {"4-bit", FreeImage_ConvertTo4Bits(colour)},
        {"16-bit", FreeImage_ConvertTo16Bits565(colour)}, {"48-bit", FreeImage_ConvertToRGB16(colour)},
        {"64-bit", FreeImage_ConvertToRGBA16(colour)},
    };
    // The conversions return bitmaps of their own, so the source can go before they are used.
    FreeImage_Unload(colour);
    for (const Case& c : cases) {
        ASSERT_NE(c.bitmap, nullptr) << c.name;
        // FreeImage writes BMP up to 32 bits a pixel, so the 48-bit and 64-bit pictures go into
        // TIFF files.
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
        // The other kinds are held to their size only; reduced to 1 or 4 bits, the picture cannot
        // be expected to keep its exact colours. The slack of 8 is for the 16-bit case: five bits
        // hold a blue of 240 as 30 out of 31, which scales back to about 247.
        if (c.name == "48-bit" || c.name == "16-bit") {
            EXPECT_NEAR(texels[3 * 5 + 2], 240, 8) << c.name << ": blue of an ordinary texel";
        }
    }
}

// Every texel of a picture whose rows are not a multiple of four bytes long: each row's
// padding must be skipped, not read as the start of the next row.
TEST_F(TextureLoading, OddSizedPicturesKeepEveryRowInPlace) {
    struct Case {
        int width, height, bpp;
        FREE_IMAGE_FORMAT format;
        const char* file;
    };
    // The rows of 9, 15, 7 and 3 bytes are padded to 12, 16, 8 and 4. The 32-bit row of 20 bytes
    // needs no padding.
    const Case cases[] = {{3, 5, 24, FIF_PNG, "c3x5.png"}, {5, 3, 24, FIF_BMP, "c5x3.bmp"},
                          {7, 2, 8, FIF_PNG, "g7x2.png"},  {1, 9, 24, FIF_TIFF, "c1x9.tif"},
                          {5, 1, 32, FIF_PNG, "c5x1.png"}};
    // Different for every texel within a picture, so any shift shows. The largest value is 20 + 30
    // * 6 + 7 = 207, in the 7 x 2 picture, so nothing wraps around in a byte.
    auto value = [](int x, int y) { return BYTE(20 + 30 * x + 7 * y); };
    for (const Case& c : cases) {
        FIBITMAP* bitmap = FreeImage_Allocate(c.width, c.height, c.bpp);
        if (c.bpp == 8) {
            RGBQUAD* palette = FreeImage_GetPalette(bitmap);
            for (int i = 0; i < 256; ++i)
                palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = BYTE(i);
        }
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                BYTE v = value(x, y);
                // With equal channels, the swap of red and blue in 32-bit uploads makes no
                // difference here.
                RGBQUAD grey{v, v, v, 255};
                if (c.bpp == 8)
                    FreeImage_SetPixelIndex(bitmap, x, y, &v);
                else
                    FreeImage_SetPixelColor(bitmap, x, y, &grey);
            }
        CapturedOutput output;
        Texture texture(save(bitmap, c.format, dir + "/" + c.file));
        ASSERT_EQ(texture.width, c.width) << c.file;
        ASSERT_EQ(texture.height, c.height) << c.file;
        std::vector<unsigned char> texels = texelsOf(texture);
        // Counted, so that a shifted picture gives one message instead of one for each texel. Only
        // the first channel is compared, because the grey picture may read back as (L, 0, 0).
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                wrong += texels[std::size_t(3 * (y * c.width + x))] != value(x, y);
        EXPECT_EQ(wrong, 0) << c.file << ": texels out of place";
    }
}

// A greyscale-with-alpha PNG, which FreeImage cannot write: made by hand, stored uncompressed.
std::string greyAlphaPng(int width, int height, BYTE grey) {
    auto crc32 = [](const std::string& bytes) {
        unsigned crc = 0xffffffffu;
        for (unsigned char byte : bytes) {
            crc ^= byte;
            // The subtraction gives all ones when the lowest bit is set and zero otherwise, so the
            // constant is applied only for a set bit, without a branch.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    auto bigEndian = [](unsigned value) {
        // PNG stores its numbers with the high byte first: 3 becomes the bytes 0, 0, 0, 3.
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        // The length counts the data alone, while the checksum covers the type as well.
        return bigEndian(unsigned(data.size())) + type + data + bigEndian(crc32(type + data));
    };
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += char(0); // no filter
        for (int x = 0; x < width; ++x)
            rows += std::string{char(grey), char(x % 2 ? 255 : 100)};
    }
    // The checksum that closes the compressed stream, taken over the rows before packing. Both
    // sums stay below 65521, so each fits into 16 bits and they can be joined into one number
    // below.
    unsigned a = 1, b = 0;
    for (unsigned char byte : rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // The block's length goes in low byte first, followed by its complement: a 3 x 3 picture has 3
    // * (1 + 2 * 3) = 21 bytes of rows, giving 15 00 EA FF in hex. The field has 16 bits, so this
    // works for pictures of up to 65535 bytes of rows.
    std::string deflate = {char(0x78), char(0x01), char(0x01), char(rows.size() & 0xff), char(rows.size() >> 8),
                           char(~rows.size() & 0xff), char((~rows.size() >> 8) & 0xff)};
    deflate += rows + bigEndian((b << 16) | a);
    std::string header = bigEndian(unsigned(width)) + bigEndian(unsigned(height)) + std::string{8, 4, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", deflate) +
           chunk("IEND", "");
}

TEST_F(TextureLoading, GreyWithAlphaLoadsAsItsGrey) {
    std::string path = dir + "/grey-alpha.png";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the texture opens it.
    std::ofstream(path, std::ios::binary) << greyAlphaPng(3, 3, 90);
    CapturedOutput output;
    Texture texture(path);
    EXPECT_EQ(output.text.str(), "fif bestimmen succeeded for " + path + "   & fif= 13\n");
    ASSERT_EQ(texture.width, 3);
    ASSERT_EQ(texture.height, 3);
    std::vector<unsigned char> texels = texelsOf(texture);
    // All three channels must hold the grey, which a luminance texture would not give: it reads
    // back as (L, 0, 0). The columns with alpha 100 must show 90 too, so alpha does not darken
    // them.
    for (std::size_t i = 0; i < texels.size(); ++i)
        EXPECT_EQ(texels[i], 90) << "channel value " << i;
}

TEST_F(TextureLoading, UnreadableFilesLeaveAnEmptyTextureAndSayFailed) {
    std::ofstream(dir + "/empty.jpg").close();
    std::ofstream(dir + "/noise.jpg") << "this is not a picture at all, just text";
    std::ofstream(dir + "/noise.xyz") << "neither is this";
    struct Case {
        std::string path, output;
    };
    // The longer message is expected only where the extension names no image format either; a .jpg
    // name leads to the plain one, even when the file is absent or empty.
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
    // The two writes follow one another, so the second side lands in the four bytes right after
    // the first. At 3 bytes a pixel, the claimed size would need 10.8 billion bytes.
    file.seekp(18);
    file.write(reinterpret_cast<const char*>(&side), 4);
    file.write(reinterpret_cast<const char*>(&side), 4);
    // Closing flushes the changed header, which must be on disk before the texture reads the file.
    file.close();

    CapturedOutput output;
    Texture texture(path);
    EXPECT_EQ(output.text.str(), "failed");
    EXPECT_EQ(texture.width, 0);
}

TEST_F(TextureLoading, BindAppliesTheSamplingModeAndLeavesTheUnitActive) {
    Texture texture(save(makeColourPicture(24), FIF_BMP, dir + "/bind.bmp"));
    // Nearest comes first, so the second pass also shows that bind sets the filter back to linear.
    for (bool nearest : {true, false}) {
        texture.bind(1, nearest);
        GLint active = 0, filter = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        // This asks about the texture bound to the active unit, so the answer is about ours only
        // because bind left it bound there. The filter for shrinking must stay the same in both
        // modes.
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
