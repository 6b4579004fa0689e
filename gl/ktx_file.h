#pragma once
// Compressed mipmap chains in a KTX (version 1) file: the GL format, every level's blocks and the
// file's key/value pairs. Only what the game writes is read back: one 2D face, no array, little
// endian, block-compressed formats of 8 or 16 bytes per 4 x 4 block.
#include <map>
#include <string>
#include <vector>

#include "gl/mip_chain.h"

struct KtxChain {
    unsigned internalFormat = 0;                  // a GL compressed format, e.g. GL_COMPRESSED_RGB_S3TC_DXT1_EXT
    unsigned baseFormat = 0;                      // GL_RGB or GL_RGBA
    std::vector<MipLevel> levels;                 // level 0 first, offsets into `blocks`
    std::vector<unsigned char> blocks;            // every level, one block of memory
    std::map<std::string, std::string> keyValues; // written in key order
};

// Bytes per 4 x 4 block of a compressed format the reader takes; 0 for any other.
int bytesPerBlock(unsigned internalFormat);

// The levels of a `width` x `height` chain down to 1 x 1, each a whole number of blocks.
std::vector<MipLevel> compressedLevelsOf(int width, int height, unsigned internalFormat);

// The file's bytes; the same chain gives the same bytes.
std::string ktxBytes(const KtxChain& chain);

struct KtxReading {
    KtxChain chain;
    std::string error; // empty when read
};

// Reads a chain from a file's bytes; anything out of bounds or inconsistent is an error.
KtxReading readKtx(const std::string& bytes);
