#include "app/start_up_models.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"

std::vector<MeshRequest> startUpModelRequests() {
    std::vector<MeshRequest> requests;
    for (const TemplateRow& row : templateTable)
        requests.push_back({row.path, false});
    for (const LevelRow& row : levelTable)
        if (row.source != MeshSource::Template)
            requests.push_back({row.path, row.source == MeshSource::FileWithTangents});
    return requests;
}
