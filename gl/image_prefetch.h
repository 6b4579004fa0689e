#pragma once
// Image files decoded ahead, in the order their textures will be made, on worker threads (one per
// core): the main thread uploads one texture while the next files are being decoded.
#include <string>
#include <thread>
#include <vector>

#include "gl/decoded_image.h"
#include "platform/ordered_read_ahead.h"

class ImagePrefetch : public OrderedReadAhead<std::string, DecodedImage> {
  public:
    // Starts decoding `paths` in order, with at most `readAhead` images being decoded or waiting to
    // be taken.
    explicit ImagePrefetch(std::vector<std::string> paths, std::size_t readAhead = 3,
                           std::size_t workers = std::thread::hardware_concurrency())
        : OrderedReadAhead(std::move(paths), decodeImage, readAhead, workers) {}
};
