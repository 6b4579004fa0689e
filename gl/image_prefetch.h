#pragma once
// Image files decoded (or their compressed chains read) ahead, in the order their textures will be
// made, on worker threads (one per core): the main thread uploads one texture while the next files
// are being decoded.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gl/compressed_chain.h"
#include "platform/ordered_read_ahead.h"

class ImagePrefetch : public OrderedReadAhead<std::string, DecodedImage> {
  public:
    // The largest side a file's texture keeps (0: all its levels).
    using SizeLimit = std::function<int(const std::string&)>;

    // Starts decoding `paths` in order, with at most `readAhead` images being decoded or waiting to
    // be taken; each is cut down to `sizeLimit`'s answer for its file.
    explicit ImagePrefetch(std::vector<std::string> paths, std::size_t readAhead = 3,
                           std::size_t workers = std::thread::hardware_concurrency(),
                           SizeLimit sizeLimit = {})
        : OrderedReadAhead(
              std::move(paths),
              [sizeLimit](const std::string& path) {
                  return readTextureImage(path, sizeLimit ? sizeLimit(path) : 0);
              },
              readAhead, workers) {}
};
