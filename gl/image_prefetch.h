#pragma once
// Image files decoded ahead, in the order their textures will be made, on a thread of its own:
// the main thread uploads one texture while the next file is being decoded.
#include <string>
#include <vector>

#include "gl/decoded_image.h"
#include "platform/ordered_read_ahead.h"

class ImagePrefetch : public OrderedReadAhead<std::string, DecodedImage> {
  public:
    // Starts decoding `paths` in order, keeping at most `readAhead` images waiting to be taken.
    explicit ImagePrefetch(std::vector<std::string> paths, std::size_t readAhead = 3)
        : OrderedReadAhead(std::move(paths), decodeImage, readAhead) {}
};
