#pragma once
// Everything buildScene creates once at start-up and shutdown releases: programs, textures,
// mesh templates, the seventy objects of the level and the lists that group them.
#include <glm/glm.hpp>
#include <vector>

#include "scene/mesh_data.h"
#include "scene/scene_object.h"

class ShaderProgram;
class Texture;

using tovu::scene::LoadedObject;
using tovu::scene::MeshData;

// Programs, in creation order.
extern ShaderProgram* normalsProgram;
extern ShaderProgram* whiteProgram;
extern ShaderProgram* bloomProgram;
extern ShaderProgram* depthProgram;
extern ShaderProgram* normals6Program;
extern ShaderProgram* textProgram;
extern ShaderProgram* normals1Program;

// Textures, in creation order.
extern Texture* emptyWallTexture;
extern Texture* emptyWallTexture2;
extern Texture* ceilingTexture;
extern Texture* floorTexture;
extern Texture* riddleWallTexture1;
extern Texture* riddleWallTexture2;
extern Texture* riddleWallTexture3;
extern Texture* riddleWallTexture4;
extern Texture* riddleWallTexture5;
extern Texture* riddleWallTexture6;
extern Texture* cubeTexture;
extern Texture* cubeRiddleTexture;
extern Texture* cubeRiddleTexture2;
extern Texture* starTexture;
extern Texture* stepTexture;
extern Texture* notebookTexture;
extern Texture* notebookOnTexture;
extern Texture* monkeyTexture;
extern Texture* canTexture;
extern Texture* deskTexture;
extern Texture* treeTexture;
extern Texture* treeNormalsTexture;
extern Texture* clockTexture;
extern Texture* skeletonTexture;
extern Texture* ballTexture;
extern Texture* glassTexture;
extern Texture* sodaCanTexture;
extern Texture* carvedNormalTexture;
extern Texture* barkNormalTexture;
extern Texture* sodaCanNormalTexture;

// Mesh templates.
extern MeshData* starMesh;
extern MeshData* stepMesh;
extern MeshData* boxMesh;
extern MeshData* riddleCubeMesh;
extern MeshData* door1Mesh;
extern MeshData* door2Mesh;
extern MeshData* wall1Mesh;
extern MeshData* wall2Mesh;

// Objects held by a global of their own.
extern LoadedObject* levelShell;
extern LoadedObject* ceiling;
extern LoadedObject* exitFloor;
extern LoadedObject* exitWalls;
extern LoadedObject* exitPlane;
extern LoadedObject* riddleWall1;
extern LoadedObject* riddleWall2;
extern LoadedObject* riddleWall3;
extern LoadedObject* riddleWall4;
extern LoadedObject* riddleWall5;
extern LoadedObject* riddleWall6;
extern LoadedObject* riddleCube1;
extern LoadedObject* riddleCube2;
extern LoadedObject* riddleCube3;
extern LoadedObject* riddleCube4;
extern LoadedObject* riddleCube5;
extern LoadedObject* riddleCube6;
extern LoadedObject* star1;
extern LoadedObject* star2;
extern LoadedObject* star3;
extern LoadedObject* star4;
extern LoadedObject* star5;
extern LoadedObject* star6;
extern LoadedObject* sodaCan;
extern LoadedObject* vase;
extern LoadedObject* boxA;
extern LoadedObject* boxB;
extern LoadedObject* monkey;
extern LoadedObject* ball;
extern LoadedObject* tree;
extern LoadedObject* rotatingCan;
extern LoadedObject* desk;
extern LoadedObject* glass;
extern LoadedObject* skeleton;
extern LoadedObject* cupboard;
extern LoadedObject* notebookBase;
extern LoadedObject* notebookMonitor;

// The clock lives in the scene namespace: a global `clock` would collide with the C library's.
namespace tovu::scene {
extern LoadedObject* clock;
}

// Object lists.
extern std::vector<LoadedObject*> floorObjects;
extern std::vector<LoadedObject*> doorObjects;
extern std::vector<LoadedObject*> riddleCubeObjects;
extern std::vector<LoadedObject*> starObjects;
extern std::vector<LoadedObject*> stepObjects;
extern std::vector<LoadedObject*> furnitureObjects;
extern std::vector<LoadedObject*> decorationObjects;

// Orthographic projection of window pixels for the text, uploaded once.
extern glm::mat4 textProjection;

