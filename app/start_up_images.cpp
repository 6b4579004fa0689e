#include "app/start_up_images.h"
#include "app/opening_screen.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"

#include <malloc.h>

namespace {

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

void handBackFreedMemory() {
    malloc_trim(0);
}
