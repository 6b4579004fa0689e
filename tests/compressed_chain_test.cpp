// Compressed mipmap chains beside images: the container read back as written and refused when
// broken, a chain standing in for the image it was made from and for no other, and the committed
// chains as close to their images as the generator made them.
#include "gl/compressed_chain.h"
#include "gl/gl.h"
#include "gl/image_prefetch.h"
#include "gl/ktx_file.h"
#include "gl/texture.h"
#include "platform/whole_file.h"
#include "scene/resource_tables.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"
#include "tests/support/texture_readback.h"

#include <FreeImage.h>
#include <cmath>
#include <cstring>
#include "platform/replaced_file.h"
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

constexpr unsigned dxt1 = GL_COMPRESSED_RGB_S3TC_DXT1_EXT;

// A chain whose every block is one 5:6:5 colour.
KtxChain solidChain(int width, int height, std::uint16_t colour, const std::string& sourceHash) {
    KtxChain chain;
    chain.internalFormat = dxt1;
    chain.baseFormat = GL_RGB;
    chain.levels = compressedLevelsOf(width, height, dxt1);
    chain.blocks.resize(mipChainSize(chain.levels));
    for (std::size_t block = 0; block < chain.blocks.size(); block += 8) {
        for (std::size_t end = 0; end < 4; end += 2) {
            chain.blocks[block + end] = static_cast<unsigned char>(colour & 0xFF);
            chain.blocks[block + end + 1] = static_cast<unsigned char>(colour >> 8);
        }
    }
    chain.keyValues[sourceHashKey] = sourceHash;
    return chain;
}

std::string savePicture(const std::string& path, int width, int height, RGBQUAD colour) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            FreeImage_SetPixelColor(bitmap, unsigned(x), unsigned(y), &colour);
    EXPECT_TRUE(FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0)) << path;
    FreeImage_Unload(bitmap);
    return path;
}

std::string fileBytes(const std::string& path) {
    return readWholeFile(path, std::size_t(1) << 30).text;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    {
        std::string error;
        ASSERT_TRUE(writeFileWhole(path, bytes, error)) << error;
    }
}

struct MadeTexture {
    std::unique_ptr<Texture> texture;
    std::string printed;
};

MadeTexture makeTexture(const std::string& path) {
    std::ostringstream printed;
    std::streambuf* previous = std::cout.rdbuf(printed.rdbuf());
    MadeTexture made{std::make_unique<Texture>(path), ""};
    std::cout.rdbuf(previous);
    made.printed = printed.str();
    return made;
}

} // namespace

TEST(KtxFile, ReadsBackWhatWasWrittenAndRefusesBrokenFiles) {
    const KtxChain written = solidChain(12, 6, 0xF800, "0123456789abcdef");
    const std::string bytes = ktxBytes(written);
    KtxReading reading = readKtx(bytes);
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.chain.internalFormat, written.internalFormat);
    EXPECT_EQ(reading.chain.keyValues, written.keyValues);
    EXPECT_EQ(reading.chain.blocks, written.blocks);
    ASSERT_EQ(reading.chain.levels.size(), 4u); // 12x6, 6x3, 3x1, 1x1
    EXPECT_EQ(reading.chain.levels[1].size, 8u * 2u);

    auto withWord = [&](std::size_t at, std::uint32_t word) {
        std::string changed = bytes;
        std::memcpy(&changed[at], &word, 4);
        return changed;
    };
    const std::size_t levelCountAt = 12 + 11 * 4, keyValueLengthAt = 12 + 12 * 4, widthAt = 12 + 6 * 4;
    const std::size_t firstLevelAt = 12 + 13 * 4 + std::size_t(static_cast<unsigned char>(bytes[keyValueLengthAt]));
    struct Broken {
        const char* what;
        std::string bytes;
    };
    const Broken broken[] = {
        {"empty", ""},
        {"not KTX", "PNG" + bytes.substr(3)},
        {"header cut short", bytes.substr(0, 40)},
        {"last level cut short", bytes.substr(0, bytes.size() - 4)},
        {"bytes after the last level", bytes + "more"},
        {"an unknown format", withWord(12 + 4 * 4, GL_RGBA8)},
        {"a width past any texture", withWord(widthAt, 1u << 20)},
        {"a zero width", withWord(widthAt, 0)},
        {"fewer levels than the whole chain", withWord(levelCountAt, 2)},
        {"key/value data past the file", withWord(keyValueLengthAt, 1u << 15)},
        {"a level of the wrong size", withWord(firstLevelAt, 8)},
    };
    for (const Broken& b : broken)
        EXPECT_NE(readKtx(b.bytes).error, "") << b.what;
}

class CompressedChain : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ensureGlContext());
        dir = makeTempDir("vexallor-chain");
        image = savePicture(dir + "/wall.png", 8, 8, RGBQUAD{0, 200, 0, 0}); // green
    }
    std::string dir, image;
};

// The chain is red, the image green: which one the texture shows tells which was read. The lines
// printed are decoding's in every case.
TEST_F(CompressedChain, StandsInOnlyForTheImageItWasMadeFrom) {
    struct Case {
        const char* what;
        std::function<void(const std::string& image, const std::string& chain)> prepare;
        bool chainRead;
    };
    const std::uint16_t red = 0xF800;
    const Case cases[] = {
        {"made from the image",
         [&](const std::string& img, const std::string& chain) {
             writeBytes(chain, ktxBytes(solidChain(8, 8, red, sourceHashOf(fileBytes(img)))));
         },
         true},
        {"the image replaced by a player's own",
         [&](const std::string& img, const std::string& chain) {
             writeBytes(chain, ktxBytes(solidChain(8, 8, red, sourceHashOf(fileBytes(img)))));
             savePicture(img, 8, 8, RGBQUAD{0, 201, 0, 0});
         },
         false},
        {"no hash in the chain",
         [&](const std::string&, const std::string& chain) {
             KtxChain unmarked = solidChain(8, 8, red, "");
             unmarked.keyValues.clear();
             writeBytes(chain, ktxBytes(unmarked));
         },
         false},
        {"a chain cut short",
         [&](const std::string& img, const std::string& chain) {
             std::string bytes = ktxBytes(solidChain(8, 8, red, sourceHashOf(fileBytes(img))));
             writeBytes(chain, bytes.substr(0, bytes.size() / 2));
         },
         false},
        {"no chain", [&](const std::string&, const std::string&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string chain = compressedChainPath(image);
        std::remove(chain.c_str());
        savePicture(image, 8, 8, RGBQUAD{0, 200, 0, 0});
        c.prepare(image, chain);
        const DecodedImage decoded = decodeImage(image);
        MadeTexture made = makeTexture(image);
        EXPECT_EQ(made.printed, decoded.consoleText);
        ASSERT_EQ(made.texture->width, 8);
        std::vector<unsigned char> texels = texelsOf(*made.texture);
        if (c.chainRead) {
            EXPECT_EQ(levelZeroInternalFormat(*made.texture), GLint(dxt1));
            EXPECT_EQ(texels[0], 255);
            EXPECT_EQ(texels[1], 0);
        } else {
            EXPECT_NE(levelZeroInternalFormat(*made.texture), GLint(dxt1));
            EXPECT_EQ(texels[0], 0);
            EXPECT_NEAR(texels[1], decoded.pixels[1], 1);
        }
        ImagePrefetch prefetch({image});
        EXPECT_EQ(prefetch.take(image).compressedFormat != 0, c.chainRead);
    }
}

// Cut down as the decoded image is: the same levels remain, the coarsest always.
TEST_F(CompressedChain, IsCutDownToTheLargestSideAsTheDecodedImageIs) {
    image = savePicture(dir + "/wide.png", 32, 8, RGBQUAD{0, 200, 0, 0});
    writeBytes(compressedChainPath(image), ktxBytes(solidChain(32, 8, 0xF800, sourceHashOf(fileBytes(image)))));
    for (int largestSide : {0, 64, 16, 5, 1}) {
        SCOPED_TRACE(largestSide);
        std::optional<DecodedImage> chain = readCompressedChain(image, largestSide);
        ASSERT_TRUE(chain);
        const DecodedImage decoded = decodeImage(image, largestSide);
        ASSERT_EQ(chain->levels.size(), decoded.levels.size());
        for (std::size_t level = 0; level < decoded.levels.size(); ++level) {
            EXPECT_EQ(chain->levels[level].width, decoded.levels[level].width);
            EXPECT_EQ(chain->levels[level].height, decoded.levels[level].height);
        }
        EXPECT_EQ(chain->levels.front().offset, 0u);
        EXPECT_EQ(chain->pixels.size(), mipChainSize(chain->levels));
    }
}

// Every image the game reads has its chain beside it, made from it, and its level 0 sampled from
// the chain stays close to the image decoded.
TEST(CommittedChains, StandInForEveryTextureAndStayCloseToTheirImages) {
    ASSERT_TRUE(ensureGlContext());
    std::vector<std::string> paths = {"textures/opening1b.jpg"};
    for (const TextureRow& row : textureTable)
        paths.push_back(row.path);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::optional<DecodedImage> chain = readCompressedChain(path);
        ASSERT_TRUE(chain) << "no chain made from this image beside it";
        const DecodedImage decoded = decodeImage(path);
        Texture texture(*chain);
        std::vector<unsigned char> texels = texelsOf(texture);
        double squaredError = 0;
        const std::size_t pixels = texels.size() / 3;
        for (std::size_t pixel = 0; pixel < pixels; ++pixel)
            for (int c = 0; c < 3; ++c) {
                double difference = double(texels[pixel * 3 + std::size_t(c)]) -
                                    double(decoded.pixels[pixel * 4 + std::size_t(2 - c)]);
                squaredError += difference * difference;
            }
        double meanSquaredError = squaredError / double(pixels * 3);
        double psnr = meanSquaredError == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / meanSquaredError);
        // BC1 keeps the pictures above 38 dB; two noisy normal maps come to 29.
        std::cerr << path << ": level 0 at " << psnr << " dB\n";
        EXPECT_GT(psnr, 28.0);
    }
}
