// The built level: every object where the layout puts it, with its texture, list and body.
#include "app/scene_builder.h"
#include "app/opening_screen.h"
#include "app/start_up_images.h"
#include "app/start_up_reading.h"
#include "physics/physics_world.h"
#include "gl/texture.h"
#include "scene/level.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"
#include "tests/support/gl_context.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace {

using glm::vec3;
// Builds the whole level and its physics world once, with std::cout redirected, then checks the
// result against tables written out by hand. SetUpTestSuite fills the globals below and keeps the
// captured text here. The placement tests read the level's objects, two tests read the text, and
// the last two read the world. The tests only compare and never change what they share, so they
// can run in any order. Positions are compared exactly, so a table entry has to be the same float
// that the layout uses.
std::string buildOutput;
// Built once for the suite; releasing them is their destructors', so a leak shows as one.
std::unique_ptr<OpeningScreen> opening;
// The leading :: names the scene's class, because the fixture in this unnamed namespace is also
// called Level.
std::unique_ptr<::Level> built;
// Made from the level, so it is built after it and released before it.
std::unique_ptr<PhysicsWorld> world;

class Level : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(ensureGlContext(1280, 768));
        std::ostringstream captured;
        std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
        StartUpReading reading;
        opening = std::make_unique<OpeningScreen>(reading);
        built = buildLevel(reading);
        world = buildPhysics(*built);
        std::cout.rdbuf(previous);
        buildOutput = captured.str();
    }
    static void TearDownTestSuite() {
        world.reset();
        built.reset();
        opening.reset();
    }
};

// Compares the full model matrix with a pure translation, so a rotation or scale fails as well as
// a wrong position. The fatal null check leaves only this helper; the calling test carries on.
void expectPlacedAt(const LoadedObject* object, const vec3& position, const std::string& what) {
    ASSERT_NE(object, nullptr) << what;
    glm::mat4 expected(1.0f);
    // glm stores matrices by column, so index 3 is the translation: (8, 0.7, 4.5) becomes the
    // column (8, 0.7, 4.5, 1).
    expected[3] = glm::vec4(position, 1.0f);
    EXPECT_EQ(object->getModelMatrix(), expected) << what;
}

// Checks that an object carries the same geometry as the template mesh it was made from. Both
// pointers must be non-null, since they are dereferenced without a check.
void expectCopyOf(const LoadedObject* object, const MeshData* mesh, const std::string& what) {
    EXPECT_EQ(object->indices, mesh->indices) << what;
    EXPECT_EQ(object->positions, mesh->positions) << what;
    EXPECT_EQ(object->uvs, mesh->uvs) << what;
    EXPECT_EQ(object->normals, mesh->normals) << what;
}

// The doors, cubes and stars are indexed up to their table lengths in later tests, so these sizes
// are what those loops rely on.
TEST_F(Level, ListsHaveTheirSizes) {
    EXPECT_EQ(built->floorObjects.size(), 6u);
    EXPECT_EQ(built->doorObjects.size(), 6u);
    EXPECT_EQ(built->riddleCubeObjects.size(), 6u);
    EXPECT_EQ(built->starObjects.size(), 6u);
    EXPECT_EQ(built->stepObjects.size(), 20u);
    EXPECT_EQ(built->furnitureObjects.size(), 5u);
    EXPECT_EQ(built->decorationObjects.size(), 4u);
    // Compares pointers in sequence, so swapping two entries fails even though the size stays 5.
    EXPECT_EQ(built->furnitureObjects, (std::vector<LoadedObject*>{built->boxA, built->boxB, built->desk, built->skeleton, built->cupboard}));
    EXPECT_EQ(built->decorationObjects, (std::vector<LoadedObject*>{built->monkey, built->rotatingCan, built->clock, built->notebookBase}));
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
        {"levelShell", built->levelShell, vec3(0), built->emptyWallTexture, built->normalsProgram},
        {"ceiling", built->ceiling, vec3(0), built->ceilingTexture, built->normalsProgram},
        {"exitFloor", built->exitFloor, vec3(0), nullptr, built->bloomProgram},
        {"riddleWall1", built->riddleWalls[0], vec3(8, 0, 7.9f), built->emptyWallTexture, built->normals6Program},
        {"sodaCan", built->sodaCan, vec3(8, 0.7f, 4.5f), built->sodaCanTexture, built->normals1Program},
        {"riddleWall2", built->riddleWalls[1], vec3(0, 0, 7.9f), built->emptyWallTexture, built->normals6Program},
        {"boxA", built->boxA, vec3(3.7f, 0.25f, 0.4f), built->cubeTexture, built->normalsProgram},
        {"boxB", built->boxB, vec3(3.2f, 0.25f, 0.4f), built->cubeTexture, built->normalsProgram},
        {"monkey", built->monkey, vec3(3.7f, 1, 0.5f), built->monkeyTexture, built->normalsProgram},
        {"riddleWall3", built->riddleWalls[2], vec3(0, 0, -7.9f), built->emptyWallTexture, built->normals6Program},
        {"ball", built->ball, vec3(0, 1, -4), built->ballTexture, built->normalsProgram},
        {"tree", built->tree, vec3(2.5f, 0, -1.5f), built->treeTexture, built->normals1Program},
        {"rotatingCan", built->rotatingCan, vec3(-2.5f, 0.8f, -1.5f), built->canTexture, built->normalsProgram},
        {"desk", built->desk, vec3(-2.5f, 0, -1.5f), built->deskTexture, built->normalsProgram},
        {"glass", built->glass, vec3(-2.5f, 0.62f, -1.8f), built->glassTexture, built->normalsProgram},
        {"riddleWall4", built->riddleWalls[3], vec3(-8, 0, -7.9f), built->emptyWallTexture, built->normals6Program},
        {"riddleWall5", built->riddleWalls[4], vec3(-11.99f, 0, 4), built->emptyWallTexture, built->normals6Program},
        {"skeleton", built->skeleton, vec3(-11.7f, 0, 0.3f), built->skeletonTexture, built->normalsProgram},
        {"cupboard", built->cupboard, vec3(-4.5f, 0, 0.3f), built->cubeTexture, built->normalsProgram},
        {"clock", built->clock, vec3(-4.5f, 1.8f, 0.3f), built->clockTexture, built->normalsProgram},
        {"riddleWall6", built->riddleWalls[5], vec3(-4.1f, 0, 12), built->emptyWallTexture, built->normals6Program},
        {"notebookBase", built->notebookBase, vec3(-4.5f, 0.72f, 8.5f), built->notebookTexture, built->normalsProgram},
        {"notebookMonitor", built->notebookMonitor, vec3(-4.5f, 0.72f, 8.5f), built->notebookTexture, built->normalsProgram},
        {"exitWalls", built->exitWalls, vec3(0), built->emptyWallTexture, built->bloomProgram},
        {"exitPlane", built->exitPlane, vec3(0), nullptr, built->whiteProgram},
    };
    for (const Row& row : rows) {
        expectPlacedAt(row.object, row.position, row.name);
        EXPECT_EQ(row.object->getTexture(), row.texture) << row.name;
        EXPECT_EQ(row.object->attributeProgram, row.program) << row.name;
    }
    for (LoadedObject* wall : {built->riddleWalls[0], built->riddleWalls[1], built->riddleWalls[2], built->riddleWalls[3]})
        expectCopyOf(wall, built->wall1Mesh, "riddle wall");
    for (LoadedObject* wall : {built->riddleWalls[4], built->riddleWalls[5]})
        expectCopyOf(wall, built->wall2Mesh, "riddle wall");
    expectCopyOf(built->boxA, built->boxMesh, "boxA");
    expectCopyOf(built->boxB, built->boxMesh, "boxB");
}

// The vase is left out of the big table because its texture has no member in the level to compare
// with. The test therefore shows that it is none of the shared ones.
TEST_F(Level, TheVaseGetsATextureOfItsOwn) {
    expectPlacedAt(built->vase, vec3(8, 0.3f, 5.5f), "vase");
    EXPECT_EQ(built->vase->attributeProgram, built->normals1Program);
    // Without this check a vase with no texture would pass the loop below, since null differs from
    // every texture that was loaded.
    ASSERT_NE(built->vase->getTexture(), nullptr);
    for (Texture* shared :
         {built->emptyWallTexture, built->emptyWallTexture2, built->ceilingTexture,     built->floorTexture,        built->cubeTexture,
          built->starTexture,      built->stepTexture,       built->notebookTexture,    built->monkeyTexture,       built->canTexture,
          built->deskTexture,      built->treeTexture,       built->treeNormalsTexture, built->clockTexture,        built->skeletonTexture,
          built->ballTexture,      built->glassTexture,      built->sodaCanTexture,     built->carvedNormalTexture, built->barkNormalTexture})
        EXPECT_NE(built->vase->getTexture(), shared);
}

// Checks the three lists by index, so the order of creation matters as well as the contents.
TEST_F(Level, FloorsDoorsAndStepsByListPosition) {
    for (std::size_t i = 0; i < built->floorObjects.size(); ++i) {
        expectPlacedAt(built->floorObjects[i], vec3(0), "floor " + std::to_string(i));
        EXPECT_EQ(built->floorObjects[i]->getTexture(), built->floorTexture);
        // Only the first floor uses normals6Program; the other five use normalsProgram.
        EXPECT_EQ(built->floorObjects[i]->attributeProgram, i == 0 ? built->normals6Program : built->normalsProgram);
    }
    const std::vector<vec3> doors = {{4, 0, 8},   {0, 0, 0},  {-4, 0, -4},
                                     {-12, 0, 0}, {-8, 0, 8}, {-12, 0, 16}};
    // Runs parallel to the positions above: doors 0, 2 and 5 use the first mesh, doors 1, 3 and 4
    // the second. A new door needs an entry in both vectors.
    const std::vector<MeshData*> doorMeshes = {built->door1Mesh, built->door2Mesh, built->door1Mesh,
                                               built->door2Mesh, built->door2Mesh, built->door1Mesh};
    for (std::size_t i = 0; i < doors.size(); ++i) {
        std::string what = "door " + std::to_string(i);
        expectPlacedAt(built->doorObjects[i], doors[i], what);
        EXPECT_EQ(built->doorObjects[i]->getTexture(), nullptr) << what;
        expectCopyOf(built->doorObjects[i], doorMeshes[i], what);
    }
    // The steps form four runs. Steps 0 to 4 climb to 0.7 at step 2 and descend again, 5 to 11
    // peak at 0.9 at step 8, 12 to 16 peak at 0.7 at step 14, and 17 to 19 only climb. The physics
    // tests use the same numbering, so inserting a step shifts their indices too.
    const std::vector<vec3> steps = {
        {6.6f, 0.3f, 4.5f},    {7.3f, 0.5f, 4.5f},    {8, 0.7f, 4.5f},       {8.7f, 0.5f, 4.5f},
        {9.4f, 0.3f, 4.5f},    {-11.6f, 0.3f, -2.4f}, {-11.6f, 0.5f, -3},    {-11.6f, 0.7f, -3.6f},
        {-11.6f, 0.9f, -4.2f}, {-11.6f, 0.7f, -4.8f}, {-11.6f, 0.5f, -5.6f}, {-11.6f, 0.3f, -6.2f},
        {-6.6f, 0.3f, 0.4f},   {-7.3f, 0.5f, 0.4f},   {-8, 0.7f, 0.4f},      {-8.7f, 0.5f, 0.4f},
        {-9.4f, 0.3f, 0.4f},   {-5.4f, 0.3f, 8.5f},   {-4.8f, 0.5f, 8.5f},   {-4.2f, 0.7f, 8.5f},
    };
    // Fatal, because the loop indexes stepObjects by the table's length without a bounds check.
    ASSERT_EQ(built->stepObjects.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::string what = "step " + std::to_string(i);
        expectPlacedAt(built->stepObjects[i], steps[i], what);
        EXPECT_EQ(built->stepObjects[i]->getTexture(), built->stepTexture) << what;
        expectCopyOf(built->stepObjects[i], built->stepMesh, what);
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
        {built->riddleCubes[0], {11.5f, 0.8f, 0.3f}, built->stars[0], {8, 0.3f, 7.5f}, 20},
        {built->riddleCubes[1], {0, 0.8f, 4}, built->stars[1], {1, 0.8f, 4}, 20},
        {built->riddleCubes[2], {0, 0.8f, -4}, built->stars[2], {2, 0.8f, -4.8f}, 40},
        {built->riddleCubes[3], {-8, 0.8f, -4}, built->stars[3], {-11.6f, 1.3f, -4.2f}, 30},
        {built->riddleCubes[4], {-8, 0.8f, 4}, built->stars[4], {-8, 1.2f, 0.4f}, 50},
        {built->riddleCubes[5], {-8, 0.8f, 12.5f}, built->stars[5], {-9, 0.8f, 12.5f}, 30},
    };
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        std::string what = "room " + std::to_string(k + 1);
        EXPECT_EQ(built->riddleCubeObjects[k], rooms[k].cube) << what;
        expectPlacedAt(rooms[k].cube, rooms[k].cubeAt, what + " cube");
        EXPECT_EQ(rooms[k].cube->getTexture(), built->cubeTexture) << what;
        expectCopyOf(rooms[k].cube, built->riddleCubeMesh, what + " cube");
        EXPECT_EQ(built->starObjects[k], rooms[k].star) << what;
        expectPlacedAt(rooms[k].star, rooms[k].starAt, what + " star");
        EXPECT_EQ(rooms[k].star->getTexture(), built->starTexture) << what;
        EXPECT_EQ(starTimeBonuses()[k], rooms[k].timeBonus) << what;
        expectCopyOf(rooms[k].star, built->starMesh, what + " star");
    }
}

// Templates first, then the objects that read their own files, in table order; copies print nothing.
TEST_F(Level, LoadLinesFollowTheTables) {
    // The first eight paths are the shared templates. stepi.obj appears once although twenty steps
    // are made from it, so loading a file again for a copy would add an entry and fail.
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
        // Texture lines hold no such path and are skipped, so this test does not depend on how
        // textures and models interleave.
        std::size_t objects = line.find("objects/");
        if (objects == std::string::npos)
            continue;
        // The length test comes first because the subtraction is unsigned and would wrap around on
        // a line shorter than the suffix.
        bool isLoaded = line.size() > loaded.size() &&
                        line.compare(line.size() - loaded.size(), loaded.size(), loaded) == 0;
        // Cuts the path out between its start and the suffix: "objects/star.obj loaded" has 23
        // characters, less 7 for the suffix and 0 for the offset, which leaves 16. A failed load
        // is recorded as well, up to the end of its line, so a missing file does not by itself
        // upset the order checked here.
        if (isLoaded)
            paths.push_back(line.substr(objects, line.size() - loaded.size() - objects));
        else if (line.find(failed) != std::string::npos)
            paths.push_back(line.substr(objects));
    }
    EXPECT_EQ(paths, expected) << buildOutput;
}

// One texture per image file: rows naming the same file share it (read and stored once), rows
// naming different files never do, and each is a real picture.
TEST_F(Level, EachTextureFileIsStoredOnce) {
    std::map<std::string, Texture*> byFile;
    std::set<Texture*> seen;
    for (const TextureRow& row : textureTable) {
        Texture* texture = *textureSlot(*built, row);
        ASSERT_NE(texture, nullptr) << row.path;
        EXPECT_GT(texture->width, 0) << row.path;
        auto [known, isNew] = byFile.emplace(row.path, texture);
        if (isNew)
            EXPECT_TRUE(seen.insert(texture).second) << row.path << " shares another file's texture";
        else
            EXPECT_EQ(texture, known->second) << row.path << " is stored twice";
    }
    EXPECT_LT(byFile.size(), textureTable.size()) << "no two rows share a file any more: the case is gone";
    std::vector<std::string> readAhead = startUpImagePaths();
    std::set<std::string> distinct(readAhead.begin(), readAhead.end());
    EXPECT_EQ(distinct.size(), readAhead.size()) << "a file is read twice at start-up";
}

// Everything start-up prints, from the opening picture to the last model, line for line: images are
// read ahead of their turn, yet each line comes out when its texture is made.
TEST_F(Level, StartUpPrintsEveryLineInItsOrder) {
    // A raw string, so the three blanks before each & and the final newline are part of the
    // comparison. The text starts right after the parenthesis to avoid a leading empty line. The
    // picture for the vase comes after vaseA.obj instead of with the other textures, because it is
    // made along with that object.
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
    // Nothing is filtered here, so one extra or missing line fails, and so does a failed load that
    // LoadLinesFollowTheTables would accept.
    EXPECT_EQ(buildOutput, expected);
}

// The user pointer holds a small number, not an address, and must not be dereferenced. Going
// through intptr_t is needed because a 64-bit pointer cannot be cast straight to int.
int idOf(const btCollisionObject* object) {
    return int(reinterpret_cast<std::intptr_t>(object->getUserPointer()));
}

TEST_F(Level, BodiesAreRegisteredInTheirOrder) {
    ASSERT_NE(world, nullptr);
    // These ids are positions 0 to 9 of the registration order. BodiesStandWhereTheirObjectsStand
    // addresses bodies by the same positions, so a body added here moves its indices as well.
    std::vector<int> expected = {6, 20, 18, 18, 18, 14, 22, 18, 18, 15};
    // The arguments are count, then value: seventeen bodies with id 18, at positions 10 to 26.
    expected.insert(expected.end(), 17, 18); // steps 0 to 16
    for (int id :
         {16, 18, 18, 17, 5, 2, 2, 2, 2, 2, 2, 3, 1, 1, 1, 2, 18, 18, 18, 8, 9, 10, 11, 12, 13, 40, 41})
        expected.push_back(id);
    // Checks the handwritten table itself: 10 + 17 + 27 = 54. A slip in the list is reported here
    // before it can look like a wrong body.
    ASSERT_EQ(expected.size(), 54u);
    std::vector<int> ids;
    for (btRigidBody* body : world->rigidBodies)
        ids.push_back(idOf(body));
    EXPECT_EQ(ids, expected);

    // The record lists must keep registration order within their group. The cube ids 6, 20, 14,
    // 15, 16 and 17 sit at positions 0, 1, 5, 9, 27 and 30 of the full list.
    std::vector<int> cubes, props, doors;
    for (PhysicsBody* record : world->getRiddleCubeBodies())
        cubes.push_back(record->getId());
    for (PhysicsBody* record : world->getPropBodies())
        props.push_back(record->getId());
    for (DoorBody* record : world->getDoorBodies())
        doors.push_back(record->getId());
    EXPECT_EQ(cubes, (std::vector<int>{6, 20, 14, 15, 16, 17}));
    EXPECT_EQ(props, (std::vector<int>{22, 40, 41}));
    EXPECT_EQ(doors, (std::vector<int>{8, 9, 10, 11, 12, 13}));
    // One collision object more than the bodies: the player's ghost.
    EXPECT_EQ(world->getDynamicsWorld()->getNumCollisionObjects(), 55);
}

// Compares the bodies' origins with the translation column of the objects' matrices. Nothing in
// this suite steps the simulation, so the bodies are still where they were built.
TEST_F(Level, BodiesStandWhereTheirObjectsStand) {
    auto originOf = [](btRigidBody* body) {
        const btVector3& o = body->getWorldTransform().getOrigin();
        return vec3(o.x(), o.y(), o.z());
    };
    const std::vector<btRigidBody*>& bodies = world->rigidBodies;
    struct Placed {
        std::size_t body;
        const LoadedObject* object;
    };
    // Body indices follow the registration order. Steps 0 to 16 are bodies 10 to 26, but step 17
    // is body 43, because the cupboard, the floors and the walls among others are registered in
    // between.
    for (Placed p :
         {Placed{0, built->riddleCubes[0]}, Placed{2, built->boxA}, Placed{4, built->monkey}, Placed{6, built->ball}, Placed{7, built->tree},
          Placed{10, built->stepObjects[0]}, Placed{26, built->stepObjects[16]}, Placed{29, built->cupboard},
          Placed{43, built->stepObjects[17]}, Placed{45, built->stepObjects[19]}, Placed{46, built->doorObjects[0]},
          Placed{51, built->doorObjects[5]}, Placed{52, built->sodaCan}, Placed{53, built->vase}})
        EXPECT_EQ(originOf(bodies[p.body]), vec3(p.object->getModelMatrix()[3])) << "body " << p.body;
    // Both ends are included, which makes twelve bodies, all with their origin at zero.
    for (std::size_t level = 31; level <= 42; ++level) // ground, floors, built->ceiling, walls, exit floor
        EXPECT_EQ(originOf(bodies[level]), vec3(0)) << "body " << level;
    EXPECT_EQ(world->playerPosition(), vec3(6, 0.8f, 2));
}

} // namespace
