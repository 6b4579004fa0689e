// The built level: every object where the layout puts it, with its texture, list and body.
#include "app/scene_builder.h"
#include "app/opening_screen.h"
#include "app/game_loop.h"
#include "platform/globals.h"
#include "physics/interaction_handler.h"
#include "physics/physics_world.h"
#include "gl/texture.h"
#include "scene/scene.h"
#include "tests/support/gl_context.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

using glm::vec3;
using tovu::scene::clock;

std::string buildOutput;

class Level : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(ensureGlContext(1280, 768));
        std::ostringstream captured;
        std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
        setupOpeningScreen();
        buildScene();
        std::cout.rdbuf(previous);
        buildOutput = captured.str();
    }
    // The game's own shutdown: whatever it does not release shows up as a leak.
    static void TearDownTestSuite() { shutdown(); }
};

void expectPlacedAt(const LoadedObject* object, const vec3& position, const std::string& what) {
    ASSERT_NE(object, nullptr) << what;
    glm::mat4 expected(1.0f);
    expected[3] = glm::vec4(position, 1.0f);
    EXPECT_EQ(object->getModelMatrix(), expected) << what;
}

void expectCopyOf(const LoadedObject* object, const MeshData* mesh, const std::string& what) {
    EXPECT_EQ(object->indices, mesh->indices) << what;
    EXPECT_EQ(object->positions, mesh->positions) << what;
    EXPECT_EQ(object->uvs, mesh->uvs) << what;
    EXPECT_EQ(object->normals, mesh->normals) << what;
}

TEST_F(Level, ListsHaveTheirSizes) {
    EXPECT_EQ(floorObjects.size(), 6u);
    EXPECT_EQ(doorObjects.size(), 6u);
    EXPECT_EQ(riddleCubeObjects.size(), 6u);
    EXPECT_EQ(starObjects.size(), 6u);
    EXPECT_EQ(stepObjects.size(), 20u);
    EXPECT_EQ(furnitureObjects.size(), 5u);
    EXPECT_EQ(decorationObjects.size(), 4u);
    EXPECT_EQ(furnitureObjects, (std::vector<LoadedObject*>{boxA, boxB, desk, skeleton, cupboard}));
    EXPECT_EQ(decorationObjects, (std::vector<LoadedObject*>{monkey, rotatingCan, clock, notebookBase}));
}

TEST_F(Level, SingleObjectsStandInPlaceWithTheirTextureAndProgram) {
    struct Row {
        const char* name;
        LoadedObject* object;
        vec3 position;
        Texture* texture;
        ShaderProgram* program;
    };
    const std::vector<Row> rows = {
        {"levelShell", levelShell, vec3(0), emptyWallTexture, normalsProgram},
        {"ceiling", ceiling, vec3(0), ceilingTexture, normalsProgram},
        {"exitFloor", exitFloor, vec3(0), nullptr, bloomProgram},
        {"riddleWall1", riddleWall1, vec3(8, 0, 7.9f), emptyWallTexture, normals6Program},
        {"sodaCan", sodaCan, vec3(8, 0.7f, 4.5f), sodaCanTexture, normals1Program},
        {"riddleWall2", riddleWall2, vec3(0, 0, 7.9f), emptyWallTexture, normals6Program},
        {"boxA", boxA, vec3(3.7f, 0.25f, 0.4f), cubeTexture, normalsProgram},
        {"boxB", boxB, vec3(3.2f, 0.25f, 0.4f), cubeTexture, normalsProgram},
        {"monkey", monkey, vec3(3.7f, 1, 0.5f), monkeyTexture, normalsProgram},
        {"riddleWall3", riddleWall3, vec3(0, 0, -7.9f), emptyWallTexture, normals6Program},
        {"ball", ball, vec3(0, 1, -4), ballTexture, normalsProgram},
        {"tree", tree, vec3(2.5f, 0, -1.5f), treeTexture, normals1Program},
        {"rotatingCan", rotatingCan, vec3(-2.5f, 0.8f, -1.5f), canTexture, normalsProgram},
        {"desk", desk, vec3(-2.5f, 0, -1.5f), deskTexture, normalsProgram},
        {"glass", glass, vec3(-2.5f, 0.62f, -1.8f), glassTexture, normalsProgram},
        {"riddleWall4", riddleWall4, vec3(-8, 0, -7.9f), emptyWallTexture, normals6Program},
        {"riddleWall5", riddleWall5, vec3(-11.99f, 0, 4), emptyWallTexture, normals6Program},
        {"skeleton", skeleton, vec3(-11.7f, 0, 0.3f), skeletonTexture, normalsProgram},
        {"cupboard", cupboard, vec3(-4.5f, 0, 0.3f), cubeTexture, normalsProgram},
        {"clock", clock, vec3(-4.5f, 1.8f, 0.3f), clockTexture, normalsProgram},
        {"riddleWall6", riddleWall6, vec3(-4.1f, 0, 12), emptyWallTexture, normals6Program},
        {"notebookBase", notebookBase, vec3(-4.5f, 0.72f, 8.5f), notebookTexture, normalsProgram},
        {"notebookMonitor", notebookMonitor, vec3(-4.5f, 0.72f, 8.5f), notebookTexture, normalsProgram},
        {"exitWalls", exitWalls, vec3(0), emptyWallTexture, bloomProgram},
        {"exitPlane", exitPlane, vec3(0), nullptr, whiteProgram},
    };
    for (const Row& row : rows) {
        expectPlacedAt(row.object, row.position, row.name);
        EXPECT_EQ(row.object->getTexture(), row.texture) << row.name;
        EXPECT_EQ(row.object->attributeProgram, row.program) << row.name;
        EXPECT_EQ(row.object->getTimeBonus(), 0.0) << row.name;
    }
    for (LoadedObject* wall : {riddleWall1, riddleWall2, riddleWall3, riddleWall4})
        expectCopyOf(wall, wall1Mesh, "riddle wall");
    for (LoadedObject* wall : {riddleWall5, riddleWall6})
        expectCopyOf(wall, wall2Mesh, "riddle wall");
    expectCopyOf(boxA, boxMesh, "boxA");
    expectCopyOf(boxB, boxMesh, "boxB");
}

TEST_F(Level, TheVaseGetsATextureOfItsOwn) {
    expectPlacedAt(vase, vec3(8, 0.3f, 5.5f), "vase");
    EXPECT_EQ(vase->attributeProgram, normals1Program);
    ASSERT_NE(vase->getTexture(), nullptr);
    for (Texture* shared :
         {emptyWallTexture, emptyWallTexture2, ceilingTexture,     floorTexture,        cubeTexture,
          starTexture,      stepTexture,       notebookTexture,    monkeyTexture,       canTexture,
          deskTexture,      treeTexture,       treeNormalsTexture, clockTexture,        skeletonTexture,
          ballTexture,      glassTexture,      sodaCanTexture,     carvedNormalTexture, barkNormalTexture})
        EXPECT_NE(vase->getTexture(), shared);
}

TEST_F(Level, FloorsDoorsAndStepsByListPosition) {
    for (std::size_t i = 0; i < floorObjects.size(); ++i) {
        expectPlacedAt(floorObjects[i], vec3(0), "floor " + std::to_string(i));
        EXPECT_EQ(floorObjects[i]->getTexture(), floorTexture);
        EXPECT_EQ(floorObjects[i]->attributeProgram, i == 0 ? normals6Program : normalsProgram);
    }
    const std::vector<vec3> doors = {{4, 0, 8},   {0, 0, 0},  {-4, 0, -4},
                                     {-12, 0, 0}, {-8, 0, 8}, {-12, 0, 16}};
    const std::vector<MeshData*> doorMeshes = {door1Mesh, door2Mesh, door1Mesh,
                                               door2Mesh, door2Mesh, door1Mesh};
    for (std::size_t i = 0; i < doors.size(); ++i) {
        std::string what = "door " + std::to_string(i);
        expectPlacedAt(doorObjects[i], doors[i], what);
        EXPECT_EQ(doorObjects[i]->getTexture(), nullptr) << what;
        expectCopyOf(doorObjects[i], doorMeshes[i], what);
    }
    const std::vector<vec3> steps = {
        {6.6f, 0.3f, 4.5f},    {7.3f, 0.5f, 4.5f},    {8, 0.7f, 4.5f},       {8.7f, 0.5f, 4.5f},
        {9.4f, 0.3f, 4.5f},    {-11.6f, 0.3f, -2.4f}, {-11.6f, 0.5f, -3},    {-11.6f, 0.7f, -3.6f},
        {-11.6f, 0.9f, -4.2f}, {-11.6f, 0.7f, -4.8f}, {-11.6f, 0.5f, -5.6f}, {-11.6f, 0.3f, -6.2f},
        {-6.6f, 0.3f, 0.4f},   {-7.3f, 0.5f, 0.4f},   {-8, 0.7f, 0.4f},      {-8.7f, 0.5f, 0.4f},
        {-9.4f, 0.3f, 0.4f},   {-5.4f, 0.3f, 8.5f},   {-4.8f, 0.5f, 8.5f},   {-4.2f, 0.7f, 8.5f},
    };
    ASSERT_EQ(stepObjects.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::string what = "step " + std::to_string(i);
        expectPlacedAt(stepObjects[i], steps[i], what);
        EXPECT_EQ(stepObjects[i]->getTexture(), stepTexture) << what;
        expectCopyOf(stepObjects[i], stepMesh, what);
    }
}

TEST_F(Level, RiddleCubesAndStarsByRoom) {
    struct Room {
        LoadedObject* cube;
        vec3 cubeAt;
        LoadedObject* star;
        vec3 starAt;
        double timeBonus;
    };
    const std::vector<Room> rooms = {
        {riddleCube1, {11.5f, 0.8f, 0.3f}, star1, {8, 0.3f, 7.5f}, 20},
        {riddleCube2, {0, 0.8f, 4}, star2, {1, 0.8f, 4}, 20},
        {riddleCube3, {0, 0.8f, -4}, star3, {2, 0.8f, -4.8f}, 40},
        {riddleCube4, {-8, 0.8f, -4}, star4, {-11.6f, 1.3f, -4.2f}, 30},
        {riddleCube5, {-8, 0.8f, 4}, star5, {-8, 1.2f, 0.4f}, 50},
        {riddleCube6, {-8, 0.8f, 12.5f}, star6, {-9, 0.8f, 12.5f}, 30},
    };
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        std::string what = "room " + std::to_string(k + 1);
        EXPECT_EQ(riddleCubeObjects[k], rooms[k].cube) << what;
        expectPlacedAt(rooms[k].cube, rooms[k].cubeAt, what + " cube");
        EXPECT_EQ(rooms[k].cube->getTexture(), cubeTexture) << what;
        expectCopyOf(rooms[k].cube, riddleCubeMesh, what + " cube");
        EXPECT_EQ(starObjects[k], rooms[k].star) << what;
        expectPlacedAt(rooms[k].star, rooms[k].starAt, what + " star");
        EXPECT_EQ(rooms[k].star->getTexture(), starTexture) << what;
        EXPECT_EQ(rooms[k].star->getTimeBonus(), rooms[k].timeBonus) << what;
        expectCopyOf(rooms[k].star, starMesh, what + " star");
    }
}

// Templates first, then the objects that read their own files, in table order; copies print nothing.
TEST_F(Level, LoadLinesFollowTheTables) {
    const std::vector<std::string> expected = {
        "objects/star.obj",
        "objects/stepi.obj",
        "objects/cube1.obj",
        "objects/newCube.obj",
        "objects/scene_uv_door1.obj",
        "objects/scene_uv_door2.obj",
        "objects/scene_uv_wall1.obj",
        "objects/scene_uv_wall2.obj",
        "objects/scene_uv.obj",
        "objects/scene_uv_ceiling.obj",
        "objects/B1.obj",
        "objects/B2.obj",
        "objects/B3.obj",
        "objects/B4.obj",
        "objects/B5.obj",
        "objects/B6.obj",
        "objects/scene_uv_exit_floor.obj",
        "objects/7upCan.obj",
        "objects/vaseA.obj",
        "objects/monkey.obj",
        "objects/ball.obj",
        "objects/tree4.obj",
        "objects/can.obj",
        "objects/StylishDesk.obj",
        "objects/glass2.obj",
        "objects/skeleton1.obj",
        "objects/schrank.obj",
        "objects/clock.obj",
        "objects/NBbase1.obj",
        "objects/NBmonitor1.obj",
        "objects/scene_uv_exit_walls.obj",
        "objects/scene_uv_exit_plane.obj",
    };
    std::vector<std::string> paths;
    std::istringstream lines(buildOutput);
    const std::string loaded = " loaded", failed = "failed to load";
    for (std::string line; std::getline(lines, line);) {
        std::size_t objects = line.find("objects/");
        if (objects == std::string::npos)
            continue;
        bool isLoaded = line.size() > loaded.size() &&
                        line.compare(line.size() - loaded.size(), loaded.size(), loaded) == 0;
        if (isLoaded)
            paths.push_back(line.substr(objects, line.size() - loaded.size() - objects));
        else if (line.find(failed) != std::string::npos)
            paths.push_back(line.substr(objects));
    }
    EXPECT_EQ(paths, expected) << buildOutput;
}

// Everything start-up prints, from the opening picture to the last model, line for line: images are
// read ahead of their turn, yet each line comes out when its texture is made.
TEST_F(Level, StartUpPrintsEveryLineInItsOrder) {
    const std::string expected = R"(fif bestimmen succeeded for textures/opening1b.jpg   & fif= 2
fif bestimmen succeeded for textures/scene_wall_leer.jpg   & fif= 2
fif bestimmen succeeded for textures/scene_wall_leer.jpg   & fif= 2
fif bestimmen succeeded for textures/scene_wall_leer_11.jpg   & fif= 2
fif bestimmen succeeded for textures/floor02x16.jpg   & fif= 2
fif bestimmen succeeded for textures/scene_wall_1.jpg   & fif= 2
fif bestimmen succeeded for textures/scene_wall_2.jpg   & fif= 2
fif bestimmen succeeded for textures/scene_wall_3.jpg   & fif= 2
fif bestimmen succeeded for textures/scene_wall_4.jpg   & fif= 2
fif bestimmen succeeded for textures/scene_wall_5.jpg   & fif= 2
fif bestimmen succeeded for textures/scene_wall_6.jpg   & fif= 2
fif bestimmen succeeded for textures/cube1_texture.jpg   & fif= 2
fif bestimmen succeeded for textures/cube1_riddle.jpg   & fif= 2
fif bestimmen succeeded for textures/cube2b_riddle.jpg   & fif= 2
fif bestimmen succeeded for textures/yellow.jpg   & fif= 2
fif bestimmen succeeded for textures/wall07.jpg   & fif= 2
fif bestimmen succeeded for textures/Notebook Color.jpg   & fif= 2
fif bestimmen succeeded for textures/Notebook Color1.jpg   & fif= 2
fif bestimmen succeeded for textures/bark.jpg   & fif= 2
fif bestimmen succeeded for textures/canEdit.jpg   & fif= 2
fif bestimmen succeeded for textures/marble07.jpg   & fif= 2
fif bestimmen succeeded for textures/bark08.jpg   & fif= 2
fif bestimmen succeeded for textures/treeNormals.png   & fif= 13
fif bestimmen succeeded for textures/clockTex.jpg   & fif= 2
fif bestimmen succeeded for textures/skeleton diffuse.png   & fif= 13
fif bestimmen succeeded for textures/soccer_ball_diffuse.bmp   & fif= 0
fif bestimmen succeeded for textures/white.jpg   & fif= 2
fif bestimmen succeeded for textures/7up.jpg   & fif= 2
fif bestimmen succeeded for textures/carvedNormalMap.png   & fif= 13
fif bestimmen succeeded for textures/bark08normal.jpg   & fif= 2
fif bestimmen succeeded for textures/7_up_normals.jpg   & fif= 2
objects/star.obj loaded
objects/stepi.obj loaded
objects/cube1.obj loaded
objects/newCube.obj loaded
objects/scene_uv_door1.obj loaded
objects/scene_uv_door2.obj loaded
objects/scene_uv_wall1.obj loaded
objects/scene_uv_wall2.obj loaded
objects/scene_uv.obj loaded
objects/scene_uv_ceiling.obj loaded
objects/B1.obj loaded
objects/B2.obj loaded
objects/B3.obj loaded
objects/B4.obj loaded
objects/B5.obj loaded
objects/B6.obj loaded
objects/scene_uv_exit_floor.obj loaded
objects/7upCan.obj loaded
objects/vaseA.obj loaded
fif bestimmen succeeded for textures/CarvedColorMap.png   & fif= 13
objects/monkey.obj loaded
objects/ball.obj loaded
objects/tree4.obj loaded
objects/can.obj loaded
objects/StylishDesk.obj loaded
objects/glass2.obj loaded
objects/skeleton1.obj loaded
objects/schrank.obj loaded
objects/clock.obj loaded
objects/NBbase1.obj loaded
objects/NBmonitor1.obj loaded
objects/scene_uv_exit_walls.obj loaded
objects/scene_uv_exit_plane.obj loaded
)";
    EXPECT_EQ(buildOutput, expected);
}

int idOf(const btCollisionObject* object) {
    return int(reinterpret_cast<std::intptr_t>(object->getUserPointer()));
}

TEST_F(Level, BodiesAreRegisteredInTheirOrder) {
    ASSERT_NE(physicsWorld, nullptr);
    std::vector<int> expected = {6, 20, 18, 18, 18, 14, 22, 18, 18, 15};
    expected.insert(expected.end(), 17, 18); // steps 0 to 16
    for (int id :
         {16, 18, 18, 17, 5, 2, 2, 2, 2, 2, 2, 3, 1, 1, 1, 2, 18, 18, 18, 8, 9, 10, 11, 12, 13, 40, 41})
        expected.push_back(id);
    ASSERT_EQ(expected.size(), 54u);
    std::vector<int> ids;
    for (btRigidBody* body : physicsWorld->rigidBodies)
        ids.push_back(idOf(body));
    EXPECT_EQ(ids, expected);

    std::vector<int> cubes, props, doors;
    for (PhysicsBody* record : physicsWorld->getRiddleCubeBodies())
        cubes.push_back(record->getId());
    for (PhysicsBody* record : physicsWorld->getPropBodies())
        props.push_back(record->getId());
    for (DoorBody* record : physicsWorld->getDoorBodies())
        doors.push_back(record->getId());
    EXPECT_EQ(cubes, (std::vector<int>{6, 20, 14, 15, 16, 17}));
    EXPECT_EQ(props, (std::vector<int>{22, 40, 41}));
    EXPECT_EQ(doors, (std::vector<int>{8, 9, 10, 11, 12, 13}));
    // One collision object more than the bodies: the player's ghost.
    EXPECT_EQ(physicsWorld->getDynamicsWorld()->getNumCollisionObjects(), 55);
    EXPECT_EQ(interactionHandler->world, physicsWorld);
    EXPECT_EQ(physicsWorld->getWindow(), window);
}

TEST_F(Level, BodiesStandWhereTheirObjectsStand) {
    auto originOf = [](btRigidBody* body) {
        const btVector3& o = body->getWorldTransform().getOrigin();
        return vec3(o.x(), o.y(), o.z());
    };
    const std::vector<btRigidBody*>& bodies = physicsWorld->rigidBodies;
    struct Placed {
        std::size_t body;
        const LoadedObject* object;
    };
    for (Placed p :
         {Placed{0, riddleCube1}, Placed{2, boxA}, Placed{4, monkey}, Placed{6, ball}, Placed{7, tree},
          Placed{10, stepObjects[0]}, Placed{26, stepObjects[16]}, Placed{29, cupboard},
          Placed{43, stepObjects[17]}, Placed{45, stepObjects[19]}, Placed{46, doorObjects[0]},
          Placed{51, doorObjects[5]}, Placed{52, sodaCan}, Placed{53, vase}})
        EXPECT_EQ(originOf(bodies[p.body]), vec3(p.object->getModelMatrix()[3])) << "body " << p.body;
    for (std::size_t level = 31; level <= 42; ++level) // ground, floors, ceiling, walls, exit floor
        EXPECT_EQ(originOf(bodies[level]), vec3(0)) << "body " << level;
    EXPECT_EQ(physicsWorld->getCameraPosition(), vec3(6, 0.8f, 2));
}

} // namespace
