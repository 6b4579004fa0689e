#include "app/start_up_models.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"

#include <memory>
#include <thread>

namespace {
// Also ended at exit, should a process stop before its scene is built.
std::unique_ptr<MeshPrefetch> parseAhead;
} // namespace

std::vector<MeshRequest> startUpModelRequests() {
    std::vector<MeshRequest> requests;
    for (const TemplateRow& row : templateTable)
        requests.push_back({row.path, false});
    for (const LevelRow& row : levelTable)
        if (row.source != MeshSource::Template)
            requests.push_back({row.path, row.source == MeshSource::FileWithTangents});
    return requests;
}

void startReadingStartUpModels() {
    if (parseAhead && parseAhead->taken() == 0)
        return;
    parseAhead.reset(); // the earlier parser ends before the new one starts
    std::vector<MeshRequest> requests = startUpModelRequests();
    std::size_t all = requests.size(); // parsed while the window opens and the textures upload
    // Two parsers where there are cores to spare: the images, needed first, are decoded on every
    // core meanwhile, and more parsers slowed the window's opening beside them.
    std::size_t workers = std::thread::hardware_concurrency() >= 4 ? 2 : 1;
    parseAhead = std::make_unique<MeshPrefetch>(std::move(requests), all, workers);
}

ParsedMesh takeStartUpModel(const MeshRequest& request) {
    if (!parseAhead)
        return parseMesh(request.path, request.withTangents);
    return parseAhead->take(request);
}

void stopReadingStartUpModels() {
    parseAhead.reset();
}
