#pragma once
// Image files read ahead, in the order they will be asked for, on a thread of its own: the main
// thread uploads one texture while the next file is being decoded.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gl/decoded_image.h"

class ImagePrefetch {
  public:
    // Starts reading `paths` in order, keeping at most `readAhead` images waiting to be taken.
    explicit ImagePrefetch(std::vector<std::string> paths, std::size_t readAhead = 3);
    // Stops after the image in hand and drops whatever was not taken.
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // The image at `path`: the one read ahead when `path` is next in order, else read here and now
    // (the order ahead stays as it was).
    DecodedImage take(const std::string& path);

    // How many images were taken from those read ahead.
    std::size_t taken() const;

  private:
    void readInOrder();

    const std::vector<std::string> paths;
    const std::size_t readAhead;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<DecodedImage> ready; // read, not yet taken, in order
    std::size_t nextToTake = 0;
    bool stopping = false;
    std::thread reader; // last: starts once everything above exists
};
