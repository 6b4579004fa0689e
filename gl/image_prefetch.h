#pragma once
// Image files decoded (or their compressed chains read) ahead, in the order their textures will be
// made, on worker threads (one per core): the main thread uploads one texture while the next files
// are being decoded.
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gl/compressed_chain.h"
#include "platform/ordered_read_ahead.h"
#include "platform/shared_budget.h"

class ImagePrefetch : public OrderedReadAhead<std::string, DecodedImage> {
  public:
    // The largest side a file's texture keeps (0: all its levels).
    using SizeLimit = std::function<int(const std::string&)>;

    // Every texture of ours decodes beside the others on 15 cores; six hostile 16384 x 16384
    // files, each within the bound, decoded at once took 12 GB.
    static constexpr std::size_t pixelsDecodedAtOnce = 64 << 20;

    // Starts decoding `paths` in order, with at most `readAhead` images being decoded or waiting to
    // be taken, and at most `pixelsDecodedAtOnce` pixels being decoded (a larger image alone); each
    // is cut down to `sizeLimit`'s answer for its file.
    explicit ImagePrefetch(std::vector<std::string> paths, std::size_t readAhead = 3,
                           std::size_t workers = std::thread::hardware_concurrency(),
                           SizeLimit sizeLimit = {})
        : OrderedReadAhead(
              std::move(paths),
              [sizeLimit, budget = std::make_shared<SharedBudget>(pixelsDecodedAtOnce)](const std::string& path) {
                  return readTextureImage(path, sizeLimit ? sizeLimit(path) : 0, budget.get());
              },
              readAhead, workers) {}
};
