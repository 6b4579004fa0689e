#include "app/start_up_reading.h"
#include "app/start_up_images.h"
#include "app/start_up_models.h"
#include "gl/image_prefetch.h"
#include "gl/texture.h"
#include "scene/resource_tables.h"

#include <algorithm>
#include <iostream>
#include <thread>

namespace {

// No texture keeps a level over 4096 a side: ours are at most 2835, so none of them changes, and
// the largest picture let in (16384 a side) would otherwise stay in memory at 1.4 GB a texture.
constexpr int largestKeptSide = 4096;

int keptTextureSide(const std::string& path) {
    int side = largestTextureSide(path);
    return side > 0 ? std::min(side, largestKeptSide) : largestKeptSide;
}

} // namespace

StartUpReading::StartUpReading(Mode mode) {
    if (mode == Mode::OnTheSpot)
        return;
    // One image at a time per worker, decoded or being decoded, and at least four: every core
    // decodes while the window opens (with four ahead on 15 cores, the uploads after it waited
    // some 20 ms in all), and on two cores few decoded images lie beside the textures at the
    // process's peak memory (there, with 16 ahead the game's share of resident memory was some
    // 10 MB more, start-up no faster).
    const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t imagesAhead = std::max<std::size_t>(4, workers);
    images = std::make_unique<ImagePrefetch>(startUpImagePaths(), imagesAhead, workers, keptTextureSide);
    std::vector<MeshRequest> requests = startUpModelRequests();
    std::size_t all = requests.size(); // parsed while the window opens and the textures upload
    // One parser only: Assimp's importers share a buffer of the library's, and two parsing at once
    // race on it (ThreadSanitizer shows it in the file opening).
    models = std::make_unique<MeshPrefetch>(std::move(requests), all);
}

StartUpReading::~StartUpReading() = default;

// Standard output keeps the lines it always had; why a file gave no picture goes beside them.
std::unique_ptr<Texture> StartUpReading::makeTexture(const std::string& path) {
    DecodedImage image = images ? images->take(path) : readTextureImage(path, keptTextureSide(path));
    std::string problem = image.problem;
    auto texture = std::make_unique<Texture>(std::move(image));
    if (!problem.empty())
        std::cerr << "Failed to load texture file: " << path << " (" << problem << ")" << std::endl;
    return texture;
}

ParsedMesh StartUpReading::takeModel(const MeshRequest& request) {
    if (!models)
        return parseMesh(request.path, request.withTangents);
    return models->take(request);
}

void StartUpReading::stop() {
    images.reset();
    models.reset();
}
