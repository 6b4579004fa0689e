#include "assetpreview/level_models.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"

#include <filesystem>

namespace {

std::string modelPathOf(const LevelRow& row) {
    if (row.source != MeshSource::Template)
        return row.path;
    for (const TemplateRow& shared : templateTable)
        if (shared.member == row.meshTemplate)
            return shared.path;
    return {};
}

} // namespace

std::vector<LevelModel> levelModels() {
    std::vector<LevelModel> models;
    for (std::size_t i = 0; i < levelTable.size(); ++i) {
        std::string path = modelPathOf(levelTable[i]);
        bool known = false;
        for (const LevelModel& model : models)
            known = known || model.path == path;
        if (!known && !path.empty())
            models.push_back({path, levelTable[i].source == MeshSource::FileWithTangents, i});
    }
    return models;
}

std::optional<LevelModel> findLevelModel(const std::string& path) {
    std::string wanted = std::filesystem::path(path).lexically_normal().string();
    for (const LevelModel& model : levelModels())
        if (model.path == wanted)
            return model;
    return std::nullopt;
}
