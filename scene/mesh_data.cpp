#include "scene/mesh_data.h"

#include "scene/mesh_import.h"

#include <utility>

namespace tovu::scene {

MeshData::MeshData(ParsedMesh parsed) {
    indices = std::move(parsed.indices);
    positions = std::move(parsed.positions);
    uvs = std::move(parsed.uvs);
    normals = std::move(parsed.normals);
    parts = std::move(parsed.parts);
}

MeshData::MeshData(const std::string& path) {
    bool loaded = loadMesh(path.c_str(), indices, positions, uvs, normals, &parts);
    printLoadLine(path.c_str(), loaded);
}

} // namespace tovu::scene
