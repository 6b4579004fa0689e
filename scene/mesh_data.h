#pragma once
// A mesh read from a file once, without GPU resources: the template several objects copy.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "scene/mesh_import.h"

namespace tovu::scene {

class MeshData {
  public:
    explicit MeshData(const std::string& path); // prints the same load line as LoadedObject
    // From a file read beforehand (possibly on another thread); prints nothing.
    explicit MeshData(ParsedMesh parsed);

    std::vector<unsigned short> copyIndices() const { return indices; }
    std::vector<glm::vec3> copyPositions() const { return positions; }
    std::vector<glm::vec2> copyUvs() const { return uvs; }
    std::vector<glm::vec3> copyNormals() const { return normals; }
    std::vector<MeshPart> copyParts() const { return parts; }

    std::vector<unsigned short> indices;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> normals;
    std::vector<MeshPart> parts;
};

} // namespace tovu::scene
