#pragma once
// Everything building the scene makes: programs, textures, mesh templates, the seventy objects
// of the level and the lists that group them. The level owns them; its destructor releases them.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "scene/mesh_data.h"
#include "scene/scene_object.h"

class ShaderProgram;
class Texture;

using tovu::scene::LoadedObject;
using tovu::scene::MeshData;

constexpr int levelRoomCount = 6;

using ObjectList = std::vector<LoadedObject*>;
using PerRoom = std::array<LoadedObject*, levelRoomCount>;

struct Level {
    Level();
    ~Level(); // objects first, then templates, textures and programs; the GL context must be current
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Takes ownership; the pointer stays valid until the level is destroyed.
    ShaderProgram* keep(std::unique_ptr<ShaderProgram> program);
    Texture* keep(std::unique_ptr<Texture> texture);
    MeshData* keep(std::unique_ptr<MeshData> mesh);
    LoadedObject* keep(std::unique_ptr<LoadedObject> object);

    // Once everything is uploaded and the renderer set up: frees the mesh templates and every
    // object's arrays that only the GPU needs now.
    void releaseUploadedCopies();

    // Programs, in creation order.
    ShaderProgram* normalsProgram = nullptr;
    ShaderProgram* whiteProgram = nullptr;
    ShaderProgram* bloomProgram = nullptr;
    ShaderProgram* depthProgram = nullptr;
    ShaderProgram* normals6Program = nullptr;
    ShaderProgram* textProgram = nullptr;
    ShaderProgram* normals1Program = nullptr;
    ShaderProgram* spotAmbientProgram = nullptr; // a spot-lit surface beyond the cone
    ShaderProgram* spotUnshadowedProgram = nullptr; // within the cone where no shadow falls

    // Textures, in creation order.
    Texture* emptyWallTexture = nullptr;
    Texture* emptyWallTexture2 = nullptr;
    Texture* ceilingTexture = nullptr;
    Texture* floorTexture = nullptr;
    std::array<Texture*, levelRoomCount> riddleWallTextures{};
    Texture* cubeTexture = nullptr;
    Texture* cubeRiddleTexture = nullptr;
    Texture* cubeRiddleTexture2 = nullptr;
    Texture* starTexture = nullptr;
    Texture* stepTexture = nullptr;
    Texture* notebookTexture = nullptr;
    Texture* notebookOnTexture = nullptr;
    Texture* monkeyTexture = nullptr;
    Texture* canTexture = nullptr;
    Texture* deskTexture = nullptr;
    Texture* treeTexture = nullptr;
    Texture* treeNormalsTexture = nullptr;
    Texture* clockTexture = nullptr;
    Texture* skeletonTexture = nullptr;
    Texture* ballTexture = nullptr;
    Texture* glassTexture = nullptr;
    Texture* sodaCanTexture = nullptr;
    Texture* carvedNormalTexture = nullptr;
    Texture* barkNormalTexture = nullptr;
    Texture* sodaCanNormalTexture = nullptr;

    // Mesh templates.
    MeshData* starMesh = nullptr;
    MeshData* stepMesh = nullptr;
    MeshData* boxMesh = nullptr;
    MeshData* riddleCubeMesh = nullptr;
    MeshData* door1Mesh = nullptr;
    MeshData* door2Mesh = nullptr;
    MeshData* wall1Mesh = nullptr;
    MeshData* wall2Mesh = nullptr;

    // Objects with a name of their own; room k's are at index k - 1.
    LoadedObject* levelShell = nullptr;
    LoadedObject* ceiling = nullptr;
    LoadedObject* exitFloor = nullptr;
    LoadedObject* exitWalls = nullptr;
    LoadedObject* exitPlane = nullptr;
    PerRoom riddleWalls{};
    PerRoom riddleCubes{};
    PerRoom stars{};
    LoadedObject* sodaCan = nullptr;
    LoadedObject* vase = nullptr;
    LoadedObject* boxA = nullptr;
    LoadedObject* boxB = nullptr;
    LoadedObject* monkey = nullptr;
    LoadedObject* ball = nullptr;
    LoadedObject* tree = nullptr;
    LoadedObject* rotatingCan = nullptr;
    LoadedObject* desk = nullptr;
    LoadedObject* glass = nullptr;
    LoadedObject* skeleton = nullptr;
    LoadedObject* cupboard = nullptr;
    LoadedObject* notebookBase = nullptr;
    LoadedObject* notebookMonitor = nullptr;
    LoadedObject* clock = nullptr;

    // Object lists.
    ObjectList floorObjects;
    ObjectList doorObjects;
    ObjectList riddleCubeObjects;
    ObjectList starObjects;
    ObjectList stepObjects;
    ObjectList furnitureObjects;
    ObjectList decorationObjects;

    // Every object in the order it was kept: the level table's rows, one object each.
    std::size_t objectCount() const { return objects.size(); }
    LoadedObject* object(std::size_t index) const { return objects.at(index).get(); }

  private:
    std::vector<std::unique_ptr<LoadedObject>> objects;
    std::vector<std::unique_ptr<MeshData>> meshes;
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<ShaderProgram>> programs;
};
