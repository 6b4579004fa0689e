#pragma once
// An image's compressed mipmap chain, made ahead of time and kept beside it (`wall.jpg` beside
// `wall.ktx`), with a hash of the image file it was made from. The chain stands in for the image
// only while that image is the one it was made from: a player's own replacement is read as ever.
#include <optional>
#include <string>

#include "gl/decoded_image.h"

// Where the chain of the image at `imagePath` lies.
std::string compressedChainPath(const std::string& imagePath);

// The key of the chain's file that holds the hash of the image's bytes, and that hash, as text.
extern const char* const sourceHashKey;
std::string sourceHashOf(const std::string& imageBytes);

// The chain beside `imagePath` as an image whose levels are compressed blocks, cut down to
// `largestSide` (0 keeps every level) as decodeImage cuts; nothing where there is no chain, it does
// not read, or the image is not the one it was made from. Its console text is what decoding
// the image prints.
std::optional<DecodedImage> readCompressedChain(const std::string& imagePath, int largestSide = 0);

// The chain where it stands in for the image, else the image decoded (holding its pixels of
// `pixelsAtOnce` while it decodes, as decodeImage does).
DecodedImage readTextureImage(const std::string& imagePath, int largestSide = 0,
                              SharedBudget* pixelsAtOnce = nullptr);
