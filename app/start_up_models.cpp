#include "app/start_up_models.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"

#include <cstdlib>
#include <memory>

namespace {
// Ended at exit too, should a process stop before its scene is built.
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
    // As for the images: the parser ends before the exit frees the tables it reads.
    static const bool endedAtExit = std::atexit(stopReadingStartUpModels) == 0;
    (void)endedAtExit;
    if (parseAhead && parseAhead->taken() == 0)
        return;
    parseAhead.reset(); // the earlier parser ends before the new one starts
    std::vector<MeshRequest> requests = startUpModelRequests();
    std::size_t all = requests.size(); // parsed while the window opens and the textures upload
    // One parser only: Assimp's importers share a buffer of the library's, and two parsing at once
    // race on it (ThreadSanitizer shows it in the file opening).
    parseAhead = std::make_unique<MeshPrefetch>(std::move(requests), all);
}

ParsedMesh takeStartUpModel(const MeshRequest& request) {
    if (!parseAhead)
        return parseMesh(request.path, request.withTangents);
    return parseAhead->take(request);
}

void stopReadingStartUpModels() {
    parseAhead.reset();
}
