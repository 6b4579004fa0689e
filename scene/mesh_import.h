#pragma once
// Reading OBJ models with Assimp into flat arrays; all meshes of a file merge into one.
#include <glm/glm.hpp>
#include <vector>

bool loadMeshWithTangents(const char* path, std::vector<unsigned short>& indices,
                          std::vector<glm::vec3>& positions, std::vector<glm::vec2>& uvs,
                          std::vector<glm::vec3>& normals, std::vector<glm::vec3>& tangents,
                          std::vector<glm::vec3>& bitangents);

bool loadMesh(const char* path, std::vector<unsigned short>& indices, std::vector<glm::vec3>& positions,
              std::vector<glm::vec2>& uvs, std::vector<glm::vec3>& normals);

// The console line after a file-reading load: "<path> loaded" or "failed to load<path>".
void printLoadLine(const char* path, bool loaded);
