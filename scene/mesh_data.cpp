#include "scene/mesh_data.h"

#include "scene/mesh_import.h"

namespace tovu::scene {

MeshData::MeshData(const std::string& path) {
    bool loaded = loadMesh(path.c_str(), indices, positions, uvs, normals);
    printLoadLine(path.c_str(), loaded);
}

} // namespace tovu::scene
