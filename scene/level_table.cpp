#include "scene/level_table.h"

namespace {

using glm::vec3;
using tovu::scene::clock;

LevelRow file(LoadedObject** global, const char* path, ShaderProgram** program, Texture** texture,
              vec3 position, ObjectList* list = nullptr) {
    return {global, MeshSource::File, path, nullptr, program, texture, nullptr, position, list, 0.0};
}

LevelRow tangents(LoadedObject** global, const char* path, Texture** texture, vec3 position,
                  const char* ownTexture = nullptr) {
    return {global,
            MeshSource::FileWithTangents,
            path,
            nullptr,
            &normals1Program,
            texture,
            ownTexture,
            position,
            nullptr,
            0.0};
}

LevelRow copy(LoadedObject** global, MeshData** mesh, ShaderProgram** program, Texture** texture,
              vec3 position, ObjectList* list = nullptr, double timeBonus = 0.0) {
    return {global,   MeshSource::Template, nullptr, mesh, program, texture, nullptr, position, list,
            timeBonus};
}

LevelRow door(MeshData** mesh, vec3 position) {
    return copy(nullptr, mesh, &normalsProgram, nullptr, position, &doorObjects);
}

LevelRow step(vec3 position) {
    return copy(nullptr, &stepMesh, &normalsProgram, nullptr, position, &stepObjects);
}

LevelRow floorOf(const char* path, ShaderProgram** program) {
    return file(nullptr, path, program, &floorTexture, vec3(0), &floorObjects);
}

LevelRow riddleWall(LoadedObject** global, MeshData** mesh, vec3 position) {
    return copy(global, mesh, &normals6Program, &emptyWallTexture, position);
}

LevelRow riddleCube(LoadedObject** global, vec3 position) {
    return copy(global, &riddleCubeMesh, &normalsProgram, &cubeTexture, position, &riddleCubeObjects);
}

LevelRow star(LoadedObject** global, vec3 position, double timeBonus) {
    return copy(global, &starMesh, &normalsProgram, &starTexture, position, &starObjects, timeBonus);
}

} // namespace

const std::vector<LevelRow> levelTable = {
    // The whole level.
    file(&levelShell, "objects/scene_uv.obj", &normalsProgram, &emptyWallTexture, vec3(0)),
    file(&ceiling, "objects/scene_uv_ceiling.obj", &normalsProgram, &ceilingTexture, vec3(0)),
    floorOf("objects/B1.obj", &normals6Program),
    floorOf("objects/B2.obj", &normalsProgram),
    floorOf("objects/B3.obj", &normalsProgram),
    floorOf("objects/B4.obj", &normalsProgram),
    floorOf("objects/B5.obj", &normalsProgram),
    floorOf("objects/B6.obj", &normalsProgram),
    file(&exitFloor, "objects/scene_uv_exit_floor.obj", &bloomProgram, nullptr, vec3(0)),
    // Door k leads out of room k + 1.
    door(&door1Mesh, vec3(4, 0, 8)),
    door(&door2Mesh, vec3(0, 0, 0)),
    door(&door1Mesh, vec3(-4, 0, -4)),
    door(&door2Mesh, vec3(-12, 0, 0)),
    door(&door2Mesh, vec3(-8, 0, 8)),
    door(&door1Mesh, vec3(-12, 0, 16)),
    // Room 1.
    riddleWall(&riddleWall1, &wall1Mesh, vec3(8, 0, 7.9f)),
    riddleCube(&riddleCube1, vec3(11.5f, 0.8f, 0.3f)),
    star(&star1, vec3(8, 0.3f, 7.5f), 20),
    step(vec3(6.6f, 0.3f, 4.5f)),
    step(vec3(7.3f, 0.5f, 4.5f)),
    step(vec3(8, 0.7f, 4.5f)),
    step(vec3(8.7f, 0.5f, 4.5f)),
    step(vec3(9.4f, 0.3f, 4.5f)),
    tangents(&sodaCan, "objects/7upCan.obj", &sodaCanTexture, vec3(8, 0.7f, 4.5f)),
    tangents(&vase, "objects/vaseA.obj", nullptr, vec3(8, 0.3f, 5.5f), "textures/CarvedColorMap.png"),
    // Room 2.
    riddleWall(&riddleWall2, &wall1Mesh, vec3(0, 0, 7.9f)),
    riddleCube(&riddleCube2, vec3(0, 0.8f, 4)),
    copy(&boxA, &boxMesh, &normalsProgram, &cubeTexture, vec3(3.7f, 0.25f, 0.4f), &furnitureObjects),
    copy(&boxB, &boxMesh, &normalsProgram, &cubeTexture, vec3(3.2f, 0.25f, 0.4f), &furnitureObjects),
    file(&monkey, "objects/monkey.obj", &normalsProgram, &monkeyTexture, vec3(3.7f, 1, 0.5f),
         &decorationObjects),
    star(&star2, vec3(1, 0.8f, 4), 20),
    // Room 3.
    riddleWall(&riddleWall3, &wall1Mesh, vec3(0, 0, -7.9f)),
    riddleCube(&riddleCube3, vec3(0, 0.8f, -4)),
    file(&ball, "objects/ball.obj", &normalsProgram, &ballTexture, vec3(0, 1, -4)),
    star(&star3, vec3(2, 0.8f, -4.8f), 40),
    tangents(&tree, "objects/tree4.obj", &treeTexture, vec3(2.5f, 0, -1.5f)),
    file(&rotatingCan, "objects/can.obj", &normalsProgram, &canTexture, vec3(-2.5f, 0.8f, -1.5f),
         &decorationObjects),
    file(&desk, "objects/StylishDesk.obj", &normalsProgram, &deskTexture, vec3(-2.5f, 0, -1.5f),
         &furnitureObjects),
    file(&glass, "objects/glass2.obj", &normalsProgram, &glassTexture, vec3(-2.5f, 0.62f, -1.8f)),
    // Room 4.
    riddleWall(&riddleWall4, &wall1Mesh, vec3(-8, 0, -7.9f)),
    riddleCube(&riddleCube4, vec3(-8, 0.8f, -4)),
    step(vec3(-11.6f, 0.3f, -2.4f)),
    step(vec3(-11.6f, 0.5f, -3)),
    step(vec3(-11.6f, 0.7f, -3.6f)),
    step(vec3(-11.6f, 0.9f, -4.2f)),
    step(vec3(-11.6f, 0.7f, -4.8f)),
    step(vec3(-11.6f, 0.5f, -5.6f)),
    step(vec3(-11.6f, 0.3f, -6.2f)),
    star(&star4, vec3(-11.6f, 1.3f, -4.2f), 30),
    // Room 5.
    riddleWall(&riddleWall5, &wall2Mesh, vec3(-11.99f, 0, 4)),
    riddleCube(&riddleCube5, vec3(-8, 0.8f, 4)),
    star(&star5, vec3(-8, 1.2f, 0.4f), 50),
    file(&skeleton, "objects/skeleton1.obj", &normalsProgram, &skeletonTexture, vec3(-11.7f, 0, 0.3f),
         &furnitureObjects),
    file(&cupboard, "objects/schrank.obj", &normalsProgram, &cubeTexture, vec3(-4.5f, 0, 0.3f),
         &furnitureObjects),
    file(&clock, "objects/clock.obj", &normalsProgram, &clockTexture, vec3(-4.5f, 1.8f, 0.3f),
         &decorationObjects),
    step(vec3(-6.6f, 0.3f, 0.4f)),
    step(vec3(-7.3f, 0.5f, 0.4f)),
    step(vec3(-8, 0.7f, 0.4f)),
    step(vec3(-8.7f, 0.5f, 0.4f)),
    step(vec3(-9.4f, 0.3f, 0.4f)),
    // Room 6.
    riddleWall(&riddleWall6, &wall2Mesh, vec3(-4.1f, 0, 12)),
    riddleCube(&riddleCube6, vec3(-8, 0.8f, 12.5f)),
    star(&star6, vec3(-9, 0.8f, 12.5f), 30),
    step(vec3(-5.4f, 0.3f, 8.5f)),
    step(vec3(-4.8f, 0.5f, 8.5f)),
    step(vec3(-4.2f, 0.7f, 8.5f)),
    file(&notebookBase, "objects/NBbase1.obj", &normalsProgram, &notebookTexture, vec3(-4.5f, 0.72f, 8.5f),
         &decorationObjects),
    file(&notebookMonitor, "objects/NBmonitor1.obj", &normalsProgram, &notebookTexture,
         vec3(-4.5f, 0.72f, 8.5f)),
    // Behind the last door.
    file(&exitWalls, "objects/scene_uv_exit_walls.obj", &bloomProgram, &emptyWallTexture, vec3(0)),
    file(&exitPlane, "objects/scene_uv_exit_plane.obj", &whiteProgram, nullptr, vec3(0)),
};
