#pragma once
// Reading OBJ models with Assimp into flat arrays; all meshes of a file merge into one, each
// remembered as a named part where the caller asks for them.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "scene/mesh_part.h"

// A model file read into flat arrays, printing nothing, so it can be read on any thread; what it
// would have printed is kept for whoever makes its object to print.
struct ParsedMesh {
    std::string path;
    bool withTangents = false;
    bool loaded = false;
    std::string errorText; // what a failed import writes to standard error before waiting
    std::vector<unsigned short> indices;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec3> tangents;   // empty without tangents
    std::vector<glm::vec3> bitangents; // empty without tangents
    std::vector<MeshPart> parts;
};

ParsedMesh parseMesh(const std::string& path, bool withTangents);

// A failed import's error, then `afterError` (the game waits at the console there), then the load
// line; as a load prints them.
void reportParse(const ParsedMesh& parsed, const std::function<void()>& afterError = {});

bool loadMeshWithTangents(const char* path, std::vector<unsigned short>& indices,
                          std::vector<glm::vec3>& positions, std::vector<glm::vec2>& uvs,
                          std::vector<glm::vec3>& normals, std::vector<glm::vec3>& tangents,
                          std::vector<glm::vec3>& bitangents, std::vector<MeshPart>* parts = nullptr);

bool loadMesh(const char* path, std::vector<unsigned short>& indices, std::vector<glm::vec3>& positions,
              std::vector<glm::vec2>& uvs, std::vector<glm::vec3>& normals,
              std::vector<MeshPart>* parts = nullptr);

// The console line after a file-reading load: "<path> loaded" or "failed to load<path>".
void printLoadLine(const char* path, bool loaded);
