/*
 * Decodes image files on a background thread and hands them over in list order. The reader appends
 * images to a queue bounded by the read-ahead, and take() pops the front, so the front image
 * belongs to paths[nextToTake]. One mutex guards the queue, the counter and the stop flag, and one
 * condition variable wakes both sides.
 */
#include "gl/image_prefetch.h"

#include <utility>

ImagePrefetch::ImagePrefetch(std::vector<std::string> paths, std::size_t readAhead)
    : paths(std::move(paths)), readAhead(readAhead == 0 ? 1 : readAhead), reader([this] { readInOrder(); }) {}

ImagePrefetch::~ImagePrefetch() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    reader.join();
}

void ImagePrefetch::readInOrder() {
    for (const std::string& path : paths) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [this] { return stopping || ready.size() < readAhead; });
            if (stopping)
                return;
        }
        // Decoding runs with the lock released, so take() can collect finished images meanwhile.
        // The room checked above cannot vanish, because this thread alone adds to the queue.
        DecodedImage image = decodeImage(path);
        {
            std::lock_guard<std::mutex> lock(mutex);
            ready.push_back(std::move(image));
        }
        changed.notify_all();
    }
}

DecodedImage ImagePrefetch::take(const std::string& path) {
    {
        std::unique_lock<std::mutex> lock(mutex);
        // A path asked for out of turn is decoded on the calling thread and leaves the queue as it
        // was.
        if (nextToTake < paths.size() && paths[nextToTake] == path) {
            changed.wait(lock, [this] { return !ready.empty(); });
            DecodedImage image = std::move(ready.front());
            ready.pop_front();
            ++nextToTake;
            lock.unlock();
            changed.notify_all();
            return image;
        }
    }
    return decodeImage(path);
}

std::size_t ImagePrefetch::taken() const {
    std::lock_guard<std::mutex> lock(mutex);
    return nextToTake;
}
