#include "scene/mesh_import.h"

#include "platform/regular_file.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <iostream>

namespace {

// 16-bit indices address at most this many vertices of one object.
constexpr std::size_t maxVertexCount = 65536;
// Our largest model is about 1 MB; a file many times that is no model of ours.
constexpr std::uintmax_t maxModelBytes = 64 << 20;

// Tangents are computed from normals and texture coordinates; a mesh without them gets none and is
// padded with zeros in appendVertices. Sorting by primitive type puts points and lines into meshes
// apart from the triangles.
constexpr unsigned int flagsWithTangents =
    aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_SortByPType;
// Neither set of flags asks Assimp to join identical vertices, so corners repeated between faces
// each count toward maxVertexCount.
constexpr unsigned int flagsWithoutTangents = aiProcess_Triangulate | aiProcess_SortByPType;

// References to the caller's vectors, so it must not outlive them. tangents and bitangents are
// either both set or both null: the code tests only tangents before writing to both.
struct MeshArrays {
    std::vector<unsigned short>& indices;
    std::vector<glm::vec3>& positions;
    std::vector<glm::vec2>& uvs;
    std::vector<glm::vec3>& normals;
    std::vector<glm::vec3>* tangents;   // null when the caller wants none
    std::vector<glm::vec3>* bitangents; // null when the caller wants none
    std::vector<MeshPart>* parts;       // null when the caller wants none
};

glm::vec3 toVec3(const aiVector3D& v) {
    return glm::vec3(v.x, v.y, v.z);
}

// A missing attribute array (no normals, no uvs, no tangents) reads as zero vectors.
glm::vec3 vec3At(const aiVector3D* array, unsigned int j) {
    return array ? toVec3(array[j]) : glm::vec3(0.0f);
}

// Counts before anything is copied, so that a model that is too large can be refused with the
// output untouched.
std::size_t countVertices(const aiScene* scene) {
    std::size_t count = 0;
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m)
        count += scene->mMeshes[m]->mNumVertices;
    return count;
}

// Pushes one entry to each wanted array per vertex, with zeros where the mesh lacks the attribute.
// That keeps the arrays equally long, which a single shared index needs.
void appendVertices(const aiMesh* mesh, MeshArrays& out) {
    // Only the first texture coordinate set is read; the pointer is null when the mesh has none.
    const aiVector3D* uvChannel = mesh->mTextureCoords[0];
    for (unsigned int j = 0; j < mesh->mNumVertices; ++j) {
        out.positions.push_back(toVec3(mesh->mVertices[j]));
        out.uvs.push_back(uvChannel ? glm::vec2(uvChannel[j].x, uvChannel[j].y) : glm::vec2(0.0f));
        out.normals.push_back(vec3At(mesh->mNormals, j));
        if (out.tangents) {
            out.tangents->push_back(vec3At(mesh->mTangents, j));
            out.bitangents->push_back(vec3At(mesh->mBitangents, j));
        }
    }
}

// Points and lines that triangulation leaves have fewer than three indices: they draw nothing.
void appendFaces(const aiMesh* mesh, std::size_t base, MeshArrays& out) {
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        if (face.mNumIndices < 3)
            continue;
        for (unsigned int k = 0; k < 3; ++k)
            out.indices.push_back(static_cast<unsigned short>(face.mIndices[k] + base));
    }
}

// Each mesh Assimp makes from an "o" line of the file becomes a named part.
void recordPart(const aiMesh* mesh, std::size_t firstIndex, MeshArrays& out) {
    if (out.parts)
        out.parts->push_back({mesh->mName.C_Str(), firstIndex, out.indices.size() - firstIndex});
}

void appendMesh(const aiMesh* mesh, MeshArrays& out) {
    // Both starts must be taken before anything is appended. With 100 vertices and 30 indices
    // already there, face index 3 of this mesh becomes 103, and a mesh of 4 triangles is recorded
    // as a part with firstIndex 30 and indexCount 12.
    std::size_t base = out.positions.size();
    std::size_t firstIndex = out.indices.size();
    std::size_t newSize = base + mesh->mNumVertices;
    out.positions.reserve(newSize);
    out.uvs.reserve(newSize);
    out.normals.reserve(newSize);
    if (out.tangents) {
        out.tangents->reserve(newSize);
        out.bitangents->reserve(newSize);
    }
    // An upper bound, since appendFaces skips faces with fewer than three indices.
    out.indices.reserve(out.indices.size() + 3 * std::size_t(mesh->mNumFaces));
    appendVertices(mesh, out);
    appendFaces(mesh, base, out);
    // Has to come last: the part's length is how far the index list has grown since firstIndex.
    recordPart(mesh, firstIndex, out);
}

// Fills `out`, or writes into `errorText` why it did not.
bool importFile(const char* path, unsigned int flags, MeshArrays& out, std::string& errorText) {
    // Assimp would read a directory as an empty model and wait for ever on a pipe; a missing file
    // it reports itself.
    FileCheck check = checkRegularFile(path, maxModelBytes);
    if (check.exists && !check.problem.empty()) {
        errorText = std::string(path) + ": " + check.problem + "\n";
        return false;
    }
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, flags);
    if (!scene) {
        errorText = importer.GetErrorString();
        return false;
    }
    std::size_t vertexCount = out.positions.size() + countVertices(scene);
    if (vertexCount > maxVertexCount) {
        errorText = std::string(path) + ": " + std::to_string(vertexCount) + " vertices, more than the " +
                    std::to_string(maxVertexCount) + " that 16-bit indices can address; model refused\n";
        return false;
    }
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m)
        appendMesh(scene->mMeshes[m], out);
    return true;
}

bool importAndReport(const char* path, unsigned int flags, MeshArrays& out) {
    std::string errorText;
    if (importFile(path, flags, out, errorText))
        return true;
    std::cerr << errorText;
    return false;
}

} // namespace

bool loadMeshWithTangents(const char* path, std::vector<unsigned short>& indices,
                          std::vector<glm::vec3>& positions, std::vector<glm::vec2>& uvs,
                          std::vector<glm::vec3>& normals, std::vector<glm::vec3>& tangents,
                          std::vector<glm::vec3>& bitangents, std::vector<MeshPart>* parts) {
    MeshArrays out{indices, positions, uvs, normals, &tangents, &bitangents, parts};
    return importAndReport(path, flagsWithTangents, out);
}

bool loadMesh(const char* path, std::vector<unsigned short>& indices, std::vector<glm::vec3>& positions,
              std::vector<glm::vec2>& uvs, std::vector<glm::vec3>& normals, std::vector<MeshPart>* parts) {
    MeshArrays out{indices, positions, uvs, normals, nullptr, nullptr, parts};
    return importAndReport(path, flagsWithoutTangents, out);
}

void printLoadLine(const char* path, bool loaded) {
    if (loaded)
        std::cout << path << " loaded" << std::endl;
    else
        std::cout << "failed to load" << path << std::endl;
}

ParsedMesh parseMesh(const std::string& path, bool withTangents) {
    ParsedMesh parsed;
    parsed.path = path;
    parsed.withTangents = withTangents;
    // Points into parsed, so the import fills the result directly. Without tangents the two null
    // pointers leave those vectors empty.
    MeshArrays out{parsed.indices,
                   parsed.positions,
                   parsed.uvs,
                   parsed.normals,
                   withTangents ? &parsed.tangents : nullptr,
                   withTangents ? &parsed.bitangents : nullptr,
                   &parsed.parts};
    // Calls importFile directly, bypassing the printing and the wait, so a failure is only
    // recorded.
    parsed.loaded = importFile(path.c_str(), withTangents ? flagsWithTangents : flagsWithoutTangents, out,
                               parsed.errorText);
    return parsed;
}

void reportParse(const ParsedMesh& parsed, const std::function<void()>& afterError) {
    if (!parsed.loaded) {
        std::cerr << parsed.errorText;
        if (afterError)
            afterError();
    }
    printLoadLine(parsed.path.c_str(), parsed.loaded);
}
