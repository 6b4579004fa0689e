#include "assetgen/compressed_image.h"
#include "gl/compressed_chain.h"
#include "gl/decoded_image.h"
#include "gl/gl.h"
#include "gl/ktx_file.h"
#include "platform/replaced_file.h"
#include "platform/whole_file.h"

#include <iostream>
#include <squish.h>

namespace {

// Every picture the game shows is opaque (its textures keep no alpha), and BC1 keeps the riddle
// and notebook writing as readable as the uncompressed texture at an eighth of its memory.
constexpr unsigned chainFormat = GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
constexpr int squishFlags = squish::kDxt1 | squish::kColourIterativeClusterFit;

// The decoded level (blue, green, red, unused, or grey) as the red, green, blue, alpha squish reads.
std::vector<unsigned char> rgbaOf(const DecodedImage& image, std::size_t level) {
    const MipLevel& mip = image.levels[level];
    const unsigned char* in = image.levelPixels(level);
    std::vector<unsigned char> rgba(std::size_t(mip.width) * std::size_t(mip.height) * 4);
    for (std::size_t pixel = 0; pixel < rgba.size() / 4; ++pixel) {
        unsigned char* out = &rgba[pixel * 4];
        if (image.channels == 1) {
            out[0] = out[1] = out[2] = in[pixel];
        } else {
            out[0] = in[pixel * 4 + 2];
            out[1] = in[pixel * 4 + 1];
            out[2] = in[pixel * 4 + 0];
        }
        out[3] = 255;
    }
    return rgba;
}

} // namespace

bool writeCompressedChain(const std::string& imagePath) {
    const DecodedImage image = decodeImage(imagePath);
    WholeFile imageFile = readWholeFile(imagePath, std::size_t(1) << 30);
    if (image.levels.empty() || imageFile.outcome != ReadOutcome::read) {
        std::cerr << imagePath << ": cannot be read back for its compressed chain\n";
        return false;
    }
    KtxChain chain;
    chain.internalFormat = chainFormat;
    chain.baseFormat = GL_RGB;
    chain.levels = compressedLevelsOf(image.levels[0].width, image.levels[0].height, chainFormat);
    chain.blocks.resize(mipChainSize(chain.levels));
    for (std::size_t level = 0; level < chain.levels.size(); ++level) {
        const MipLevel& mip = chain.levels[level];
        squish::CompressImage(rgbaOf(image, level).data(), mip.width, mip.height, chain.blocks.data() + mip.offset,
                              squishFlags);
    }
    chain.keyValues[sourceHashKey] = sourceHashOf(imageFile.text);
    std::string error;
    if (writeFileWhole(compressedChainPath(imagePath), ktxBytes(chain), error))
        return true;
    std::cerr << error << "\n";
    return false;
}
