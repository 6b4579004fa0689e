#include "app/start_up_images.h"
#include "app/opening_screen.h"
#include "gl/image_prefetch.h"
#include "gl/texture.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"

#include <memory>

namespace {
// Also ended at exit, should a process stop before its scene is built.
std::unique_ptr<ImagePrefetch> readAhead;
} // namespace

std::vector<std::string> startUpImagePaths() {
    std::vector<std::string> paths{openingPicturePath};
    for (const TextureRow& row : textureTable)
        paths.push_back(row.path);
    for (const LevelRow& row : levelTable)
        if (row.ownTexture)
            paths.push_back(row.ownTexture);
    return paths;
}

void startReadingStartUpImages() {
    readAhead.reset(); // the earlier reader ends before the new one starts
    readAhead = std::make_unique<ImagePrefetch>(startUpImagePaths());
}

Texture* makeStartUpTexture(const std::string& path) {
    if (!readAhead)
        return new Texture(path);
    return new Texture(readAhead->take(path));
}

void stopReadingStartUpImages() {
    readAhead.reset();
}
