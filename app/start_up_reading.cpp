#include "app/start_up_reading.h"
#include "app/start_up_images.h"
#include "app/start_up_models.h"
#include "gl/image_prefetch.h"
#include "gl/texture.h"
#include "scene/resource_tables.h"

#include <algorithm>
#include <thread>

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
    images = std::make_unique<ImagePrefetch>(startUpImagePaths(), imagesAhead, workers, largestTextureSide);
    std::vector<MeshRequest> requests = startUpModelRequests();
    std::size_t all = requests.size(); // parsed while the window opens and the textures upload
    // One parser only: Assimp's importers share a buffer of the library's, and two parsing at once
    // race on it (ThreadSanitizer shows it in the file opening).
    models = std::make_unique<MeshPrefetch>(std::move(requests), all);
}

StartUpReading::~StartUpReading() = default;

std::unique_ptr<Texture> StartUpReading::makeTexture(const std::string& path) {
    if (!images)
        return std::make_unique<Texture>(readTextureImage(path, largestTextureSide(path)));
    return std::make_unique<Texture>(images->take(path));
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
