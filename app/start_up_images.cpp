#include "app/start_up_images.h"
#include "app/opening_screen.h"
#include "gl/image_prefetch.h"
#include "gl/texture.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <thread>

namespace {

// Ended at exit too, should a process stop before its scene is built.
std::unique_ptr<ImagePrefetch> readAhead;

// Fresh memory is dear on these machines: each new page costs the kernel some 10-20 us, and
// start-up touches well over 100 MB. With one heap for every thread, freed memory kept rather than
// handed back, and large blocks taken from that heap too, the textures' copies and the parsed
// models go into memory freed earlier (the blocks the images were decoded into, among others):
// the main thread takes half the page faults it did while loading textures, and models parse in
// half the time. Set before main, while no other thread exists to have a heap of its own.
const bool freedMemoryIsReused = [] {
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    return true;
}();

} // namespace

std::vector<std::string> startUpImagePaths() {
    std::vector<std::string> paths{openingPicturePath};
    for (std::size_t index = 0; index < textureTable.size(); ++index)
        if (firstRowReading(index) == index)
            paths.push_back(textureTable[index].path);
    for (const LevelRow& row : levelTable)
        if (row.ownTexture)
            paths.push_back(row.ownTexture);
    return paths;
}

void startReadingStartUpImages() {
    // Whoever started them, the workers end before the exit frees the tables they read: a
    // handler registered now runs before the destructors of everything made before main.
    static const bool endedAtExit = std::atexit(stopReadingStartUpImages) == 0;
    (void)endedAtExit;
    if (readAhead && readAhead->taken() == 0)
        return;
    readAhead.reset(); // the earlier reader ends before the new one starts
    std::vector<std::string> paths = startUpImagePaths();
    // One image at a time per worker, decoded or being decoded, and at least four: every core
    // decodes while the window opens (with four ahead on 15 cores, the uploads after it waited
    // some 20 ms in all), and on two cores few decoded images lie beside the textures at the
    // process's peak memory (there, with 16 ahead the game's share of resident memory was some
    // 10 MB more, start-up no faster).
    const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t imagesAhead = std::max<std::size_t>(4, workers);
    readAhead = std::make_unique<ImagePrefetch>(std::move(paths), imagesAhead, workers, largestTextureSide);
}

std::unique_ptr<Texture> makeStartUpTexture(const std::string& path) {
    if (!readAhead)
        return std::make_unique<Texture>(decodeImage(path, largestTextureSide(path)));
    return std::make_unique<Texture>(readAhead->take(path));
}

void stopReadingStartUpImages() {
    readAhead.reset();
}

void handBackFreedMemory() {
    malloc_trim(0);
}
