#include "scene/level_table.h"
#include "scene/table_rows.h"

namespace {

using glm::vec3;

using Program = ShaderProgram* Level::*;
using TextureName = Texture* Level::*;
using List = ObjectList Level::*;

constexpr ObjectName named(LoadedObject* Level::*member) {
    return {member, nullptr, 0};
}

constexpr ObjectName ofRoom(PerRoom Level::*perRoom, int room) {
    return {nullptr, perRoom, room};
}

constexpr LevelRow file(ObjectName name, const char* path, Program program, TextureName texture,
                        vec3 position, List list = nullptr) {
    return {name, MeshSource::File, path, nullptr, program, texture, nullptr, position, list, 0.0};
}

constexpr LevelRow tangents(ObjectName name, const char* path, TextureName texture, vec3 position,
                            const char* ownTexture = nullptr) {
    return {name,
            MeshSource::FileWithTangents,
            path,
            nullptr,
            &Level::normals1Program,
            texture,
            ownTexture,
            position,
            nullptr,
            0.0};
}

constexpr LevelRow copy(ObjectName name, MeshData* Level::*mesh, Program program, TextureName texture,
                        vec3 position, List list = nullptr, double timeBonus = 0.0) {
    return {name, MeshSource::Template, nullptr, mesh, program, texture, nullptr, position, list, timeBonus};
}

constexpr LevelRow door(MeshData* Level::*mesh, vec3 position) {
    return copy({}, mesh, &Level::normalsProgram, nullptr, position, &Level::doorObjects);
}

constexpr LevelRow step(vec3 position) {
    return copy({}, &Level::stepMesh, &Level::normalsProgram, nullptr, position, &Level::stepObjects);
}

constexpr LevelRow floorOf(const char* path, Program program) {
    return file({}, path, program, &Level::floorTexture, vec3(0), &Level::floorObjects);
}

constexpr LevelRow riddleWall(int room, MeshData* Level::*mesh, vec3 position) {
    return copy(ofRoom(&Level::riddleWalls, room), mesh, &Level::normals6Program, &Level::emptyWallTexture,
                position);
}

constexpr LevelRow riddleCube(int room, vec3 position) {
    return copy(ofRoom(&Level::riddleCubes, room), &Level::riddleCubeMesh, &Level::normalsProgram,
                &Level::cubeTexture, position, &Level::riddleCubeObjects);
}

constexpr LevelRow star(int room, vec3 position, double timeBonus) {
    return copy(ofRoom(&Level::stars, room), &Level::starMesh, &Level::normalsProgram, &Level::starTexture,
                position, &Level::starObjects, timeBonus);
}

} // namespace

constexpr std::array<LevelRow, levelRowCount> levelTable = {{
    // The whole level.
    file(named(&Level::levelShell), "objects/scene_uv.obj", &Level::normalsProgram, &Level::emptyWallTexture,
         vec3(0)),
    file(named(&Level::ceiling), "objects/scene_uv_ceiling.obj", &Level::normalsProgram,
         &Level::ceilingTexture, vec3(0)),
    floorOf("objects/B1.obj", &Level::normals6Program),
    floorOf("objects/B2.obj", &Level::normalsProgram),
    floorOf("objects/B3.obj", &Level::normalsProgram),
    floorOf("objects/B4.obj", &Level::normalsProgram),
    floorOf("objects/B5.obj", &Level::normalsProgram),
    floorOf("objects/B6.obj", &Level::normalsProgram),
    file(named(&Level::exitFloor), "objects/scene_uv_exit_floor.obj", &Level::bloomProgram, nullptr, vec3(0)),
    // Door k leads out of room k + 1.
    door(&Level::door1Mesh, vec3(4, 0, 8)),
    door(&Level::door2Mesh, vec3(0, 0, 0)),
    door(&Level::door1Mesh, vec3(-4, 0, -4)),
    door(&Level::door2Mesh, vec3(-12, 0, 0)),
    door(&Level::door2Mesh, vec3(-8, 0, 8)),
    door(&Level::door1Mesh, vec3(-12, 0, 16)),
    // Room 1.
    riddleWall(1, &Level::wall1Mesh, vec3(8, 0, 7.9f)),
    riddleCube(1, vec3(11.5f, 0.8f, 0.3f)),
    star(1, vec3(8, 0.3f, 7.5f), 20),
    step(vec3(6.6f, 0.3f, 4.5f)),
    step(vec3(7.3f, 0.5f, 4.5f)),
    step(vec3(8, 0.7f, 4.5f)),
    step(vec3(8.7f, 0.5f, 4.5f)),
    step(vec3(9.4f, 0.3f, 4.5f)),
    tangents(named(&Level::sodaCan), "objects/7upCan.obj", &Level::sodaCanTexture, vec3(8, 0.7f, 4.5f)),
    tangents(named(&Level::vase), "objects/vaseA.obj", nullptr, vec3(8, 0.3f, 5.5f),
             "textures/CarvedColorMap.png"),
    // Room 2.
    riddleWall(2, &Level::wall1Mesh, vec3(0, 0, 7.9f)),
    riddleCube(2, vec3(0, 0.8f, 4)),
    copy(named(&Level::boxA), &Level::boxMesh, &Level::normalsProgram, &Level::cubeTexture,
         vec3(3.7f, 0.25f, 0.4f), &Level::furnitureObjects),
    copy(named(&Level::boxB), &Level::boxMesh, &Level::normalsProgram, &Level::cubeTexture,
         vec3(3.2f, 0.25f, 0.4f), &Level::furnitureObjects),
    file(named(&Level::monkey), "objects/monkey.obj", &Level::normalsProgram, &Level::monkeyTexture,
         vec3(3.7f, 1, 0.5f), &Level::decorationObjects),
    star(2, vec3(1, 0.8f, 4), 20),
    // Room 3.
    riddleWall(3, &Level::wall1Mesh, vec3(0, 0, -7.9f)),
    riddleCube(3, vec3(0, 0.8f, -4)),
    file(named(&Level::ball), "objects/ball.obj", &Level::normalsProgram, &Level::ballTexture,
         vec3(0, 1, -4)),
    star(3, vec3(2, 0.8f, -4.8f), 40),
    tangents(named(&Level::tree), "objects/tree4.obj", &Level::treeTexture, vec3(2.5f, 0, -1.5f)),
    file(named(&Level::rotatingCan), "objects/can.obj", &Level::normalsProgram, &Level::canTexture,
         vec3(-2.5f, 0.8f, -1.5f), &Level::decorationObjects),
    file(named(&Level::desk), "objects/StylishDesk.obj", &Level::normalsProgram, &Level::deskTexture,
         vec3(-2.5f, 0, -1.5f), &Level::furnitureObjects),
    file(named(&Level::glass), "objects/glass2.obj", &Level::normalsProgram, &Level::glassTexture,
         vec3(-2.5f, 0.62f, -1.8f)),
    // Room 4.
    riddleWall(4, &Level::wall1Mesh, vec3(-8, 0, -7.9f)),
    riddleCube(4, vec3(-8, 0.8f, -4)),
    step(vec3(-11.6f, 0.3f, -2.4f)),
    step(vec3(-11.6f, 0.5f, -3)),
    step(vec3(-11.6f, 0.7f, -3.6f)),
    step(vec3(-11.6f, 0.9f, -4.2f)),
    step(vec3(-11.6f, 0.7f, -4.8f)),
    step(vec3(-11.6f, 0.5f, -5.6f)),
    step(vec3(-11.6f, 0.3f, -6.2f)),
    star(4, vec3(-11.6f, 1.3f, -4.2f), 30),
    // Room 5.
    riddleWall(5, &Level::wall2Mesh, vec3(-11.99f, 0, 4)),
    riddleCube(5, vec3(-8, 0.8f, 4)),
    star(5, vec3(-8, 1.2f, 0.4f), 50),
    file(named(&Level::skeleton), "objects/skeleton1.obj", &Level::normalsProgram, &Level::skeletonTexture,
         vec3(-11.7f, 0, 0.3f), &Level::furnitureObjects),
    file(named(&Level::cupboard), "objects/schrank.obj", &Level::normalsProgram, &Level::cubeTexture,
         vec3(-4.5f, 0, 0.3f), &Level::furnitureObjects),
    file(named(&Level::clock), "objects/clock.obj", &Level::normalsProgram, &Level::clockTexture,
         vec3(-4.5f, 1.8f, 0.3f), &Level::decorationObjects),
    step(vec3(-6.6f, 0.3f, 0.4f)),
    step(vec3(-7.3f, 0.5f, 0.4f)),
    step(vec3(-8, 0.7f, 0.4f)),
    step(vec3(-8.7f, 0.5f, 0.4f)),
    step(vec3(-9.4f, 0.3f, 0.4f)),
    // Room 6.
    riddleWall(6, &Level::wall2Mesh, vec3(-4.1f, 0, 12)),
    riddleCube(6, vec3(-8, 0.8f, 12.5f)),
    star(6, vec3(-9, 0.8f, 12.5f), 30),
    step(vec3(-5.4f, 0.3f, 8.5f)),
    step(vec3(-4.8f, 0.5f, 8.5f)),
    step(vec3(-4.2f, 0.7f, 8.5f)),
    file(named(&Level::notebookBase), "objects/NBbase1.obj", &Level::normalsProgram, &Level::notebookTexture,
         vec3(-4.5f, 0.72f, 8.5f), &Level::decorationObjects),
    file(named(&Level::notebookMonitor), "objects/NBmonitor1.obj", &Level::normalsProgram,
         &Level::notebookTexture, vec3(-4.5f, 0.72f, 8.5f)),
    // Behind the last door.
    file(named(&Level::exitWalls), "objects/scene_uv_exit_walls.obj", &Level::bloomProgram,
         &Level::emptyWallTexture, vec3(0)),
    file(named(&Level::exitPlane), "objects/scene_uv_exit_plane.obj", &Level::whiteProgram, nullptr, vec3(0)),
}};

static_assert(everyRow(levelTable,
                       [](const LevelRow& row) {
                           return row.source == MeshSource::Template ? row.meshTemplate != nullptr
                                                                     : row.path != nullptr;
                       }),
              "levelRowCount is more than the rows of levelTable");

// Returns the address of the pointer, not the pointer, so the caller can store a new object there
// as well as read one. The result points into level and is valid only as long as level is.
LoadedObject** namedSlot(Level& level, const ObjectName& name) {
    if (name.member)
        return &(level.*name.member);
    // The parentheses are needed because [] binds tighter than .*. Room 1 gives index 0 and room 6
    // gives index 5; room must be at least 1 here, as 0 would wrap to a huge unsigned index.
    if (name.perRoom)
        return &(level.*name.perRoom)[std::size_t(name.room - 1)];
    // Floor pieces, doors and steps end up here.
    return nullptr;
}

std::array<double, levelRoomCount> starTimeBonuses() {
    std::array<double, levelRoomCount> bonuses{};
    for (const LevelRow& row : levelTable)
        if (row.name.perRoom == &Level::stars)
            bonuses[std::size_t(row.name.room - 1)] = row.timeBonus;
    return bonuses;
}
