#include "gl/ktx_file.h"
#include "gl/gl.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

const unsigned char identifier[12] = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t littleEndian = 0x04030201;
constexpr int headerWords = 13;
constexpr int maxSide = 16384;
constexpr std::uint32_t maxKeyValueBytes = 1 << 16;

void putWord(std::string& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((word >> shift) & 0xFF));
}

void padToWord(std::string& out) {
    while (out.size() % 4 != 0)
        out.push_back('\0');
}

// Reads forward through the bytes; any read past the end leaves `failed` set and returns zeros.
struct Cursor {
    const std::string& bytes;
    std::size_t at = 0;
    bool failed = false;

    bool has(std::size_t count) const { return !failed && at <= bytes.size() && count <= bytes.size() - at; }
    std::uint32_t word() {
        if (!has(4)) {
            failed = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
        at += 4;
        return value;
    }
};

std::string readKeyValues(Cursor& cursor, std::uint32_t length, std::map<std::string, std::string>& out) {
    if (length > maxKeyValueBytes || !cursor.has(length))
        return "key/value data out of bounds";
    const std::size_t end = cursor.at + length;
    while (cursor.at < end) {
        std::uint32_t pairLength = cursor.word();
        if (cursor.failed || pairLength > end - cursor.at)
            return "a key/value pair runs past its data";
        std::string pair = cursor.bytes.substr(cursor.at, pairLength);
        std::size_t nul = pair.find('\0');
        if (nul == std::string::npos)
            return "a key without its end";
        std::string value = pair.substr(nul + 1);
        if (!value.empty() && value.back() == '\0')
            value.pop_back();
        out[pair.substr(0, nul)] = value;
        cursor.at += (pairLength + 3) / 4 * 4;
    }
    return cursor.at == end ? "" : "key/value padding runs past its data";
}

} // namespace

int bytesPerBlock(unsigned internalFormat) {
    switch (internalFormat) {
    case GL_COMPRESSED_RGB_S3TC_DXT1_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_RED_RGTC1:
        return 8;
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT:
    case GL_COMPRESSED_RG_RGTC2:
    case GL_COMPRESSED_RGBA_BPTC_UNORM:
        return 16;
    default:
        return 0;
    }
}

std::vector<MipLevel> compressedLevelsOf(int width, int height, unsigned internalFormat) {
    std::vector<MipLevel> levels = mipLevelsOf(width, height, 1);
    std::size_t offset = 0;
    for (MipLevel& level : levels) {
        level.offset = offset;
        level.size = std::size_t((level.width + 3) / 4) * std::size_t((level.height + 3) / 4) *
                     std::size_t(bytesPerBlock(internalFormat));
        offset += level.size;
    }
    return levels;
}

std::string ktxBytes(const KtxChain& chain) {
    std::string keyValues;
    for (const auto& [key, value] : chain.keyValues) {
        std::string pair = key + '\0' + value + '\0';
        putWord(keyValues, std::uint32_t(pair.size()));
        keyValues += pair;
        padToWord(keyValues);
    }
    const MipLevel& base = chain.levels.front();
    std::string out(reinterpret_cast<const char*>(identifier), sizeof identifier);
    for (std::uint32_t word : {littleEndian, 0u, 1u, 0u, std::uint32_t(chain.internalFormat),
                               std::uint32_t(chain.baseFormat), std::uint32_t(base.width),
                               std::uint32_t(base.height), 0u, 0u, 1u, std::uint32_t(chain.levels.size()),
                               std::uint32_t(keyValues.size())})
        putWord(out, word);
    out += keyValues;
    for (const MipLevel& level : chain.levels) {
        putWord(out, std::uint32_t(level.size));
        out.append(reinterpret_cast<const char*>(chain.blocks.data() + level.offset), level.size);
        padToWord(out);
    }
    return out;
}

KtxReading readKtx(const std::string& bytes) {
    KtxReading reading;
    if (bytes.size() < sizeof identifier || std::memcmp(bytes.data(), identifier, sizeof identifier) != 0) {
        reading.error = "not a KTX file";
        return reading;
    }
    Cursor cursor{bytes, sizeof identifier};
    std::uint32_t header[headerWords];
    for (std::uint32_t& word : header)
        word = cursor.word();
    if (cursor.failed) {
        reading.error = "header cut short";
        return reading;
    }
    const auto [endianness, type, typeSize, format, internalFormat, baseFormat, width, height, depth, elements,
                faces, levelCount, keyValueLength] = header;
    if (endianness != littleEndian || type != 0 || format != 0 || depth != 0 || elements != 0 || faces != 1 ||
        typeSize != 1 || bytesPerBlock(internalFormat) == 0) {
        reading.error = "not a compressed 2D chain of a known format";
        return reading;
    }
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        reading.error = "size out of bounds";
        return reading;
    }
    KtxChain& chain = reading.chain;
    chain.internalFormat = internalFormat;
    chain.baseFormat = baseFormat;
    chain.levels = compressedLevelsOf(int(width), int(height), internalFormat);
    if (levelCount != chain.levels.size()) {
        reading.error = "not a whole mipmap chain";
        return reading;
    }
    reading.error = readKeyValues(cursor, keyValueLength, chain.keyValues);
    if (!reading.error.empty())
        return reading;
    chain.blocks.resize(mipChainSize(chain.levels));
    for (const MipLevel& level : chain.levels) {
        std::uint32_t size = cursor.word();
        if (cursor.failed || size != level.size || !cursor.has(size)) {
            reading.error = "a level's size does not match its format";
            return reading;
        }
        std::memcpy(chain.blocks.data() + level.offset, bytes.data() + cursor.at, size);
        cursor.at += (size + 3) / 4 * 4;
    }
    if (cursor.at != bytes.size())
        reading.error = "bytes after the last level";
    return reading;
}
