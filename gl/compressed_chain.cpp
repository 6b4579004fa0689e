#include "gl/compressed_chain.h"
#include "gl/ktx_file.h"
#include "platform/whole_file.h"

#include <FreeImage.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

// Larger files are not chains the generator wrote, nor images worth hashing: decoded as ever.
constexpr std::size_t maxImageBytes = 256u << 20;
constexpr std::size_t maxChainBytes = 128u << 20;

// The format decodeImage finds for the file, or FIF_UNKNOWN where it would not read it.
FREE_IMAGE_FORMAT readableFormat(const std::string& path, std::string& bytes) {
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(bytes.data()), DWORD(bytes.size()));
    FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, 0);
    FreeImage_CloseMemory(memory);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(path.c_str());
    return format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format) ? format : FIF_UNKNOWN;
}

} // namespace

const char* const sourceHashKey = "vexallor.sourceHash";

std::string compressedChainPath(const std::string& imagePath) {
    return std::filesystem::path(imagePath).replace_extension(".ktx").string();
}

// 64-bit FNV-1a: it tells a replaced image from the one the chain was made from; nobody forges it.
std::string sourceHashOf(const std::string& imageBytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : imageBytes)
        hash = (hash ^ byte) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<DecodedImage> readCompressedChain(const std::string& imagePath, int largestSide) {
    WholeFile chainFile = readWholeFile(compressedChainPath(imagePath), maxChainBytes);
    if (chainFile.outcome != ReadOutcome::read)
        return std::nullopt;
    WholeFile imageFile = readWholeFile(imagePath, maxImageBytes);
    if (imageFile.outcome != ReadOutcome::read)
        return std::nullopt;
    KtxReading reading = readKtx(chainFile.text);
    if (!reading.error.empty())
        return std::nullopt;
    auto hash = reading.chain.keyValues.find(sourceHashKey);
    if (hash == reading.chain.keyValues.end() || hash->second != sourceHashOf(imageFile.text))
        return std::nullopt;
    FREE_IMAGE_FORMAT format = readableFormat(imagePath, imageFile.text);
    if (format == FIF_UNKNOWN)
        return std::nullopt;

    DecodedImage image;
    image.consoleText = readingLine(imagePath, int(format));
    image.compressedFormat = reading.chain.internalFormat;
    image.levels = std::move(reading.chain.levels);
    image.pixels = std::move(reading.chain.blocks);
    if (largestSide > 0)
        keepLevelsUpTo(image, largestSide);
    return image;
}

DecodedImage readTextureImage(const std::string& imagePath, int largestSide, SharedBudget* pixelsAtOnce) {
    if (std::optional<DecodedImage> chain = readCompressedChain(imagePath, largestSide))
        return std::move(*chain);
    return decodeImage(imagePath, largestSide, pixelsAtOnce);
}
