// The whole frame over the real level: spot lights and their shadows, region borders,
// collected stars, wireframe, debug lines and the status line, read back as pixels.
#include "gl/window_clear.h"
#include "app/scene_builder.h"
#include "app/game_loop.h"
#include "platform/platform.h"
#include "physics/physics_world.h"
#include "gl/render_target.h"
#include "render/renderer.h"
#include "game/render_modes.h"
#include "render/hud_layout.h"
#include "gl/texture.h"
#include "gl/gl.h"
#include "render/riddle_wall_backing.h"
#include "render/scissor_clip.h"
#include "scene/level_areas.h"
#include "render/room_spot_lights.h"
#include "render/room_visibility.h"
#include "physics/door_body.h"
#include "render/shadow_pass.h"
#include "render/solid_box_cover.h"
#include "render/spot_light_patch.h"
#include "scene/level.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <algorithm>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <set>

namespace {

constexpr int width = 1280;
constexpr int height = 768;

const std::string& screenshotDir() {
    static const std::string dir = makeTempDir("vexallor-frames");
    return dir;
}

// The level, its world and the renderer, built once for the suite; what each frame shows.
std::unique_ptr<Level> level;
std::unique_ptr<PhysicsWorld> physicsWorld;
std::unique_ptr<Renderer> renderer;
FrameView view;

void lookFrom(glm::vec3 eye, glm::vec3 target) {
    view.eye = eye;
    view.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    view.projection = glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f);
}

// The doors are drawn where their bodies' last matrices put them.
void takeDoorMatrices() {
    std::vector<DoorBody*> doors = physicsWorld->getDoorBodies();
    for (std::size_t i = 0; i < doors.size() && i < view.doorMatrix.size(); ++i)
        view.doorMatrix[i] = doors[i]->getModelMatrix();
}

glm::ivec2 toScreen(glm::vec3 world) {
    glm::vec4 clip = view.projection * view.view * glm::vec4(world, 1);
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {int((ndc.x * 0.5f + 0.5f) * width), int((ndc.y * 0.5f + 0.5f) * height)};
}

std::vector<unsigned char> drawFrame(const std::string& screenshot = "") {
    clearWindow();
    takeDoorMatrices();
    renderer->renderFrame(view);
    if (!screenshot.empty())
        saveScreenshot(screenshotDir() + "/" + screenshot + ".png", width, height);
    return readPixels(0, 0, width, height);
}

// Mean of r + g + b over a square around a pixel.
double brightnessAround(const std::vector<unsigned char>& pixels, glm::ivec2 centre, int radius = 6) {
    double sum = 0;
    int count = 0;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            const unsigned char* p = &pixels[(std::size_t(y) * width + x) * 3];
            sum += p[0] + p[1] + p[2];
            ++count;
        }
    return count ? sum / count : 0;
}

int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            ++count;
    return count;
}

class Frame : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(ensureGlContext(width, height));
        level = buildLevel();
        physicsWorld = buildPhysics(*level);
        renderer = std::make_unique<Renderer>(*level);
        renderer->useDrawingSize(width, height);
        view.level = level.get();
        view.physics = physicsWorld.get();
        view.width = width;
        view.height = height;
        glClearColor(0.0f, 0.0f, 0.4f, 0.0f);
        // The first frame turns face culling on; every frame of play after it draws with it.
        clearWindow();
        renderer->renderFrame(view);
        std::printf("screenshots in %s\n", screenshotDir().c_str());
    }
    // Released by their destructors: whatever they do not release shows up as a leak.
    static void TearDownTestSuite() {
        renderer.reset();
        physicsWorld.reset();
        level.reset();
    }
    void TearDown() override {
        view.riddleRevealed = {};
        view.starCollected = {};
        view.toggles = RenderToggles();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); // passes drawn without the renderer fill
        view.hud = HudLines();
        view.collisionLines = false;
        view.doorOpen = {};
    }
};

// Room 1 seen from beside the steps, towards a point of its riddle wall 8 degrees off the
// light's axis, where the cone is at full strength.
const glm::vec3 room1Eye(10.5f, 1.5f, 3.0f);
const glm::vec3 room1WallSpot(8.5f, 1.2f, 7.9f);

struct RoomView {
    int room;
    glm::vec3 eye;      // inside the room's region, facing its riddle wall
    glm::vec3 wallSpot; // a point of the wall within 10 degrees of the wall light's axis
};

const RoomView roomViews[] = {
    {1, room1Eye, room1WallSpot},
    {2, {2.5f, 1.5f, 4.5f}, {0.5f, 1.2f, 7.9f}},
    {3, {-1.5f, 1.5f, -5.0f}, {0.9f, 1.2f, -7.9f}},
    {4, {-6.0f, 1.5f, -4.5f}, {-7.5f, 1.2f, -7.9f}},
    {5, {-8.5f, 1.5f, 5.5f}, {-11.99f, 0.8f, 4.5f}},
    {6, {-7.0f, 1.5f, 13.5f}, {-4.1f, 0.8f, 12.5f}},
};

TEST_F(Frame, EveryRiddleWallIsBrighterUnderItsRoomsSpotLight) {
    for (const RoomView& look : roomViews) {
        std::string name = "room" + std::to_string(look.room);
        lookFrom(look.eye, look.wallSpot);
        glm::ivec2 spot = toScreen(look.wallSpot);
        double plain = brightnessAround(drawFrame(name + "_plain"), spot);
        view.riddleRevealed[std::size_t(look.room - 1)] = true;
        double lit = brightnessAround(drawFrame(name + "_spot_light"), spot);
        view.riddleRevealed[std::size_t(look.room - 1)] = false;
        EXPECT_GT(lit, plain * 1.2) << name << ": plain " << plain << ", lit " << lit;
    }
}

TEST_F(Frame, CameraExactlyOnTheRegionBorderGetsThePlainDraw) {
    view.riddleRevealed[0] = false;
    lookFrom({4.0f, 1.5f, 3.0f}, room1WallSpot);
    std::vector<unsigned char> plain = drawFrame();
    view.riddleRevealed[0] = true;
    EXPECT_EQ(differingPixels(drawFrame("room1_camera_on_border"), plain), 0);
    lookFrom({4.01f, 1.5f, 3.0f}, room1WallSpot);
    std::vector<unsigned char> inside = drawFrame();
    view.riddleRevealed[0] = false;
    EXPECT_GT(differingPixels(inside, drawFrame()), 1000) << "just inside, the light is on";
}

TEST_F(Frame, CollectedStarIsNotDrawn) {
    glm::vec3 starAt = glm::vec3(level->stars[1]->getModelMatrix()[3]);
    lookFrom(starAt + glm::vec3(0, 0.3f, -2.0f), starAt);
    glm::ivec2 centre = toScreen(starAt);
    std::vector<unsigned char> shown = drawFrame("room2_star");
    view.starCollected[1] = true;
    std::vector<unsigned char> collected = drawFrame("room2_star_collected");
    EXPECT_GT(std::abs(brightnessAround(shown, centre, 3) - brightnessAround(collected, centre, 3)), 30);
}

TEST_F(Frame, WireframeLeavesMostOfTheFrameUnfilled) {
    lookFrom(room1Eye, room1WallSpot);
    auto clearColourShare = [](const std::vector<unsigned char>& pixels) {
        int clearPixels = 0;
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
            if (pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 102)
                ++clearPixels;
        return double(clearPixels) / (width * height);
    };
    EXPECT_LT(clearColourShare(drawFrame()), 0.05);
    std::array<bool, modeKeyCount> f3{};
    f3[wireframeKey] = true;
    applyRenderModeKeys(view.toggles, f3);
    EXPECT_GT(clearColourShare(drawFrame("room1_wireframe")), 0.5);
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE) << "front faces";
    EXPECT_EQ(modes[1], GL_LINE) << "back faces";
    applyRenderModeKeys(view.toggles, f3);
    drawFrame();
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
    EXPECT_EQ(modes[1], GL_FILL);
}

TEST_F(Frame, HoldingBDrawsDebugLines) {
    lookFrom(room1Eye, room1WallSpot);
    std::vector<unsigned char> without = drawFrame();
    view.collisionLines = true; // B held
    std::vector<unsigned char> with = drawFrame("room1_debug_lines");
    EXPECT_GT(differingPixels(without, with), 2000);
    view.collisionLines = false;
    EXPECT_EQ(differingPixels(without, drawFrame()), 0) << "released, the lines are gone";
}

TEST_F(Frame, StatusLineIsDrawnAtItsPlaceInItsColour) {
    lookFrom(room1Eye, room1WallSpot);
    view.hud.status = "remaining time in Room1 59";
    std::vector<unsigned char> pixels = drawFrame("room1_status_line");
    int inRect = 0, outside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &pixels[(std::size_t(y) * width + x) * 3];
            bool statusColour =
                std::abs(p[0] - 77) <= 2 && std::abs(p[1] - 179) <= 2 && std::abs(p[2] - 230) <= 2;
            if (!statusColour)
                continue;
            bool inside = x >= 750 && x < 750 + 400 && y >= 725 - 8 && y <= 725 + 24;
            (inside ? inRect : outside)++;
        }
    EXPECT_GT(inRect, 100);
    EXPECT_LT(outside, inRect / 10);
}

// The two hint lines in white at baselines 125 and 100 from x = 750, under the status line's x.
TEST_F(Frame, HintLinesAreDrawnInWhiteBesideTheStatusLine) {
    lookFrom(room1Eye, room1WallSpot);
    std::vector<unsigned char> bare = drawFrame();
    struct Case {
        std::string line1, line2;
        int wantedBaseline; // where the drawn line must be; the other band must stay bare
    };
    for (const Case& c : {Case{"HINT NUMBER ONE", "", 125}, Case{"", "HINT NUMBER TWO", 100}}) {
        SCOPED_TRACE(c.wantedBaseline);
        view.hud.hint1 = c.line1;
        view.hud.hint2 = c.line2;
        std::vector<unsigned char> pixels = drawFrame(c.wantedBaseline == 125 ? "hint_line_1" : "hint_line_2");
        int inBand = 0, elsewhere = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::size_t i = (std::size_t(y) * width + x) * 3;
                bool changed = pixels[i] != bare[i] || pixels[i + 1] != bare[i + 1] || pixels[i + 2] != bare[i + 2];
                bool white = pixels[i] > 250 && pixels[i + 1] > 250 && pixels[i + 2] > 250;
                if (!changed || !white)
                    continue;
                bool inside = x >= 750 && x < 750 + 300 && y >= c.wantedBaseline - 2 && y <= c.wantedBaseline + 20;
                (inside ? inBand : elsewhere)++;
            }
        EXPECT_GT(inBand, 100);
        EXPECT_EQ(elsewhere, 0);
    }
}

TEST_F(Frame, ExitPlaneShinesWhiteBehindTheGlowingWalls) {
    const glm::vec3 exitPlaneCentre(-17.0f, 1.5f, 15.0f);
    lookFrom({-12.5f, 1.5f, 15.0f}, exitPlaneCentre);
    std::vector<unsigned char> pixels = drawFrame("exit");
    glm::ivec2 centre = toScreen(exitPlaneCentre);
    EXPECT_GE(brightnessAround(pixels, centre, 4), 3 * 250);
}

TEST_F(Frame, ModeLinesAreDrawnInGreenAtTheTopLeft) {
    lookFrom(room1Eye, room1WallSpot);
    view.frameSeconds = 1.0 / 60.0;
    struct ModeLine {
        bool* flag;
        const char* screenshot;
    };
    for (const ModeLine& line :
         {ModeLine{&view.toggles.showHelp, "help_line"}, ModeLine{&view.toggles.showFrameRate, "frame_rate_line"}}) {
        *line.flag = true;
        std::vector<unsigned char> pixels = drawFrame(line.screenshot);
        *line.flag = false;
        int green = 0;
        // The first line of the column at the left, a line under the status line.
        const glm::ivec2 pen(modeLineAt(0));
        for (int y = pen.y - 8; y < pen.y + 24; ++y)
            for (int x = pen.x; x < 400; ++x) {
                const unsigned char* p = &pixels[(std::size_t(y) * width + x) * 3];
                if (p[0] < 10 && p[1] > 245 && p[2] < 10)
                    ++green;
            }
        EXPECT_GT(green, 100) << line.screenshot;
    }
}

// Text lines of pure green in the mode lines' column, top down: rows with green, gaps of a few
// rows closed (glyphs drawn as outlines in wireframe leave some), bands shorter than a glyph dropped.
int greenLinesNearTheTop(const std::vector<unsigned char>& pixels) {
    const int gapClosed = 3, shortestLine = 8;
    int lines = 0, bandRows = 0, gapRows = 0;
    auto endBand = [&] {
        if (bandRows >= shortestLine)
            ++lines;
        bandRows = 0;
    };
    for (int y = height - 1; y >= height - 250; --y) {
        int green = 0;
        for (int x = 25; x < 700; ++x) {
            const unsigned char* p = &pixels[(std::size_t(y) * width + x) * 3];
            if (p[0] < 10 && p[1] > 245 && p[2] < 10)
                ++green;
        }
        if (green >= 2) {
            bandRows += gapRows + 1;
            gapRows = 0;
        } else if (bandRows > 0 && ++gapRows > gapClosed) {
            endBand();
            gapRows = 0;
        }
    }
    endBand();
    return lines;
}

TEST_F(Frame, ModeLinesOnTogetherStandOneBelowTheOther) {
    lookFrom(room1Eye, room1WallSpot);
    view.toggles.showHelp = true;
    view.toggles.showSamplingMode = view.toggles.nearestSampling = true;
    view.toggles.wireframe = true;
    std::vector<unsigned char> pixels = drawFrame("three_mode_lines");
    EXPECT_EQ(greenLinesNearTheTop(pixels), 3) << "help, wireframe and sampling lines, each on its own line";
}

// The star stands on the floor light's axis: only the floor is drawn on screen by the pass,
// so what changes with the caster list is the star's shadow alone.
TEST_F(Frame, Room1StarShadowsTheFloorUntilCollected) {
    const RoomSpotLight& room1 = roomSpotLights()[0];
    LoadedObject* floor = level->floorObjects[0];
    glm::vec3 starAt = glm::vec3(level->stars[0]->getModelMatrix()[3]);
    // Where the light's ray through the star meets the floor.
    glm::vec3 ray = starAt - room1.floorLightPosition;
    glm::vec3 shadowAt = room1.floorLightPosition + ray * (room1.floorLightPosition.y / -ray.y);
    lookFrom(shadowAt + glm::vec3(0, 3.0f, -2.0f), shadowAt);
    glm::ivec2 centre = toScreen(shadowAt);

    auto passWithCasters = [&](const std::string& name) {
        clearWindow();
        RenderTarget shadowMap;
        shadowMap.init(shadowMapSize, shadowMapSize);
        ScissorClip scissor;
        spotLightPass(view, scissor, shadowMap, floor, room1.floorLightPosition, room1.toLight,
                      glm::vec3(0, 1, 0), shadowCastersOf(*level, room1, view.starCollected));
        saveScreenshot(screenshotDir() + "/" + name + ".png", width, height);
        return brightnessAround(readPixels(0, 0, width, height), centre, 3);
    };
    double shadowed = passWithCasters("room1_floor_star_shadow");
    view.starCollected[0] = true;
    double collected = passWithCasters("room1_floor_star_collected");
    EXPECT_LT(shadowed, collected * 0.7) << "shadowed " << shadowed << ", collected " << collected;
}

struct VisibilityCase {
    const char* name;
    glm::vec3 camera;
    DoorSet doorOpen;
    CellSet expected;
};

TEST(RoomVisibility, CameraSeesItsRoomAndEveryRoomBehindOpenDoors) {
    const DoorSet allClosed{}, door1Open{true, false, false, false, false, false},
        doors2And3Open{false, true, true, false, false, false}, allOpen{true, true, true, true, true, true};
    const VisibilityCase cases[] = {
        {"room 1, doors closed", {8, 1.5f, 4}, allClosed, {true, false, false, false, false, false, false}},
        {"room 1, door 1 open", {8, 1.5f, 4}, door1Open, {true, true, false, false, false, false, false}},
        {"room 2 sees back through door 1", {0, 1.5f, 4}, door1Open, {true, true, false, false, false, false, false}},
        {"room 3, a chain of open doors", {0, 1.5f, -4}, doors2And3Open,
         {false, true, true, true, false, false, false}},
        {"room 6, all open", {-8, 1.5f, 12}, allOpen, {true, true, true, true, true, true, true}},
        {"in doorway 1, closed", {4.2f, 1.5f, 7}, allClosed, {true, true, false, false, false, false, false}},
        {"near a wall: both sides", {-11.5f, 1.5f, 0.3f}, allClosed, {false, false, false, true, true, false, false}},
        {"in the corridor", {-14, 1.5f, 15}, allClosed, {false, false, false, false, false, false, true}},
        {"outside the level: everything", {40, 1.5f, 40}, allClosed, {true, true, true, true, true, true, true}},
    };
    for (const VisibilityCase& c : cases)
        EXPECT_EQ(visibleCells(c.camera, c.doorOpen), c.expected) << c.name;
}

namespace {

// Where the first step of play puts the doors.
void placeDoorsAsInPlay() {
    for (DoorBody* door : physicsWorld->getDoorBodies()) {
        door->transform = door->getRigidBody()->getWorldTransform();
        door->updateModelMatrix();
    }
}

} // namespace

// From the middle of each room towards each of its doors: the frame is the same to the last pixel
// whether the rooms behind closed doors are skipped or not, with the door closed and turned open.
TEST_F(Frame, SkippingUnseenRoomsLeavesEveryPictureAsItWas) {
    const glm::vec3 roomCentres[] = {{8, 1.5f, 4}, {0, 1.5f, 4}, {0, 1.5f, -4}, {-8, 1.5f, -4}, {-8, 1.5f, 4},
                                     {-8, 1.5f, 12}};
    const glm::vec3 doorCentres[] = {{4, 1.3f, 7}, {1, 1.3f, 0}, {-4, 1.3f, -5}, {-11, 1.3f, 0}, {-7, 1.3f, 8},
                                     {-12, 1.3f, 15}};
    std::vector<DoorBody*> doors = physicsWorld->getDoorBodies();
    ASSERT_EQ(doors.size(), 6u);
    placeDoorsAsInPlay();
    auto compare = [&](const std::string& name) {
        renderer->skipUnseenRooms(false);
        std::vector<unsigned char> everything = drawFrame();
        renderer->skipUnseenRooms(true);
        std::vector<unsigned char> skipped = drawFrame(name);
        EXPECT_EQ(differingPixels(everything, skipped), 0) << name;
    };
    int skippedSomewhere = 0;
    for (int door = 0; door < 6; ++door)
        for (int side = 0; side < 2; ++side) {
            int room = door + side; // door k joins room k and room k + 1; the last leads out
            if (room > 5)
                continue;
            std::string name = "door" + std::to_string(door + 1) + "_from_room" + std::to_string(room + 1);
            lookFrom(roomCentres[room], doorCentres[door]);
            compare(name + "_closed");
            skippedSomewhere +=
                !renderer->lastFrameVisibility().cellCanBeSeen(room == door ? door + 1 : door);

            DoorBody& body = *doors[std::size_t(door)];
            btTransform rest = body.getRigidBody()->getWorldTransform();
            body.rotate(0, 1, 0, 1.5707964f);
            view.doorOpen[std::size_t(door)] = true;
            body.transform = body.getRigidBody()->getWorldTransform();
            body.updateModelMatrix();
            compare(name + "_turned");
            body.getRigidBody()->setCenterOfMassTransform(rest);
            body.transform = rest;
            view.doorOpen[std::size_t(door)] = false;
            body.updateModelMatrix();
        }
    // Behind every closed door the next room was left out, so the comparison above means something.
    EXPECT_EQ(skippedSomewhere, 11);
}

namespace {

// Every door turned a quarter open, as R leaves it; undone when it goes.
struct AllDoorsOpen {
    std::vector<btTransform> rests;
    AllDoorsOpen() {
        for (DoorBody* door : physicsWorld->getDoorBodies()) {
            rests.push_back(door->getRigidBody()->getWorldTransform());
            door->rotate(0, 1, 0, 1.5707964f);
            view.doorOpen[rests.size() - 1] = true;
            door->transform = door->getRigidBody()->getWorldTransform();
            door->updateModelMatrix();
        }
    }
    ~AllDoorsOpen() {
        std::vector<DoorBody*> doors = physicsWorld->getDoorBodies();
        for (std::size_t i = 0; i < doors.size() && i < rests.size(); ++i) {
            doors[i]->getRigidBody()->setCenterOfMassTransform(rests[i]);
            doors[i]->transform = rests[i];
            view.doorOpen[i] = false;
            doors[i]->updateModelMatrix();
        }
    }
};

} // namespace

// With every door open, views through one doorway and through two: the rooms beyond are drawn
// only within their doorways, and the picture is the same to the last pixel.
TEST_F(Frame, RoomsBeyondOpenDoorsAreDrawnOnlyThroughTheirDoorways) {
    placeDoorsAsInPlay();
    AllDoorsOpen open;
    struct View {
        const char* name;
        glm::vec3 eye, target;
    };
    const View views[] = {
        {"room1_to_door1", {8, 1.5f, 6}, {4, 1.3f, 7}},
        {"room1_through_doors_1_2", {10, 1.6f, 7.2f}, {0, 1.0f, 3}},
        {"room2_to_door2", {2, 1.6f, 6}, {1, 1.3f, 0}},
        {"room3_to_door3", {0, 1.5f, -4}, {-4, 1.3f, -5}},
        {"room4_to_door4", {-8, 1.5f, -4}, {-11, 1.3f, 0}},
        {"room5_up_to_door5", {-6, 0.5f, 3}, {-7, 2.5f, 8}},
        {"room6_to_corridor", {-6, 1.5f, 14}, {-12, 1.3f, 15}},
        {"room2_back_to_door1", {-2, 1.6f, 4}, {4, 1.3f, 7}},
    };
    for (const View& view : views) {
        lookFrom(view.eye, view.target);
        renderer->skipUnseenRooms(false);
        std::vector<unsigned char> everything = drawFrame();
        renderer->skipUnseenRooms(true);
        std::vector<unsigned char> windowed = drawFrame(std::string("open_doors_") + view.name);
        EXPECT_EQ(differingPixels(everything, windowed), 0) << view.name;
        // A room beyond was seen, within less than the whole window, so the comparison means something.
        int windowsCut = 0;
        const RoomVisibility& seen = renderer->lastFrameVisibility();
        for (int cell = 0; cell < visibilityCellCount; ++cell)
            windowsCut += seen.cellCanBeSeen(cell) && seen.cellWindow(cell).area() < width * height;
        EXPECT_GT(windowsCut, 0) << view.name;
    }
}

// The ceilings go with their rooms: every level->ceiling triangle is in the part of the cell it lies
// over, and every room has its part, so a room that cannot be seen takes its level->ceiling with it.
TEST_F(Frame, EachCeilingIsLeftOutWithItsRoom) {
    ASSERT_NE(level->ceiling, nullptr);
    std::set<int> cellsWithCeiling;
    for (const MeshPart& part : level->ceiling->parts) {
        int cell = cellOfPart(part.name);
        cellsWithCeiling.insert(cell);
        for (std::size_t first = part.firstIndex; first < part.firstIndex + part.indexCount; first += 3) {
            glm::vec3 middle(0.0f);
            for (std::size_t corner = 0; corner < 3; ++corner)
                middle += level->ceiling->positions[level->ceiling->indices[first + corner]] / 3.0f;
            EXPECT_EQ(cellAt(middle), cell) << part.name << ", triangle at index " << first;
        }
    }
    EXPECT_EQ(cellsWithCeiling, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

} // namespace

namespace {

// Whether the straight line from the eye to a point of the wall passes through the panel.
bool panelCovers(const FlatRect& panel, glm::vec3 eye, glm::vec3 wallPoint) {
    float t = (panel.plane - eye.z) / (wallPoint.z - eye.z);
    if (t <= 0.0f || t >= 1.0f)
        return false;
    glm::vec3 crossing = eye + (wallPoint - eye) * t;
    return crossing.x >= panel.lo.x && crossing.x <= panel.hi.x && crossing.y >= panel.lo.y &&
           crossing.y <= panel.hi.y;
}

bool inside(const FlatRect& rect, glm::vec2 p, float by) {
    return p.x > rect.lo.x + by && p.x < rect.hi.x - by && p.y > rect.lo.y + by && p.y < rect.hi.y - by;
}

} // namespace

// The part left out of a riddle wall's backing is, to within the margin, what a line of sight
// through the panel reaches: checked point by point against that line, from eyes straight in
// front, at grazing angles, high and low, and from where nothing is hidden.
TEST(RiddleWallBacking, LeavesOutWhatThePanelHidesFromTheEyeAndNoMore) {
    // Like room 1's: the wall at z = 8 behind a panel 0.1 in front of it.
    const FlatRect backing{2, 7.999f, {5.0f, 0.1f}, {11.0f, 2.6f}};
    const FlatRect panel{2, 7.9f, {5.0f, 0.1f}, {11.0f, 2.6f}};
    struct EyeCase {
        const char* name;
        glm::vec3 eye;
        bool hidesSome;
    };
    const EyeCase cases[] = {
        {"in front, centred", {8, 1.5f, 4}, true},
        {"close, looking along to the right", {4.6f, 1.5f, 7.4f}, true},
        {"close, looking along to the left", {11.4f, 0.8f, 7.4f}, true},
        {"from a step, looking down", {8, 2.9f, 7.3f}, true},
        {"far, through a doorway", {-6, 1.5f, 6}, true},
        {"behind the wall", {8, 1.5f, 9}, false},
        {"between the panel and the wall", {8, 1.5f, 7.95f}, false},
        {"right up against the panel", {8, 1.5f, 7.8f}, false},
    };
    constexpr float margin = 0.02f;
    for (const EyeCase& c : cases) {
        FlatRect hidden = hiddenPart(backing, panel, c.eye, margin);
        EXPECT_EQ(!isEmpty(hidden), c.hidesSome) << c.name;
        int leftOut = 0;
        for (float x = backing.lo.x; x <= backing.hi.x; x += 0.05f)
            for (float y = backing.lo.y; y <= backing.hi.y; y += 0.05f) {
                glm::vec2 p(x, y);
                bool covered = panelCovers(panel, c.eye, {x, y, backing.plane});
                if (inside(hidden, p, 0.0f)) {
                    ++leftOut;
                    EXPECT_TRUE(covered) << c.name << ": left out but seen at " << x << ", " << y;
                } else if (covered && !isEmpty(hidden)) {
                    // Drawn though hidden: only within the margin of the part left out.
                    FlatRect grown = hidden;
                    grown.lo -= glm::vec2(margin * 1.5f);
                    grown.hi += glm::vec2(margin * 1.5f);
                    EXPECT_TRUE(inside(grown, p, 0.0f) || !inside(backing, p, margin * 1.5f))
                        << c.name << ": hidden but drawn at " << x << ", " << y;
                }
            }
        if (c.hidesSome) {
            EXPECT_GT(leftOut, 100) << c.name;
        }
    }
}

// The ring covers the backing less the part left out, each point once, facing the room.
TEST(RiddleWallBacking, RingCoversTheBackingOutsideTheHoleOnce) {
    const FlatRect outer{0, -12.0f, {0.1f, 1.0f}, {2.6f, 7.0f}}; // across x: (y, z)
    const FlatRect inner{0, -12.0f, {0.5f, 2.0f}, {2.0f, 6.5f}};
    const glm::vec3 facing(1, 0, 0);
    for (const FlatRect& hole : {inner, FlatRect{}}) {
        auto triangles = ringTriangles(outer, hole, facing);
        EXPECT_EQ(triangles.size(), isEmpty(hole) ? 2u : 8u);
        for (const auto& t : triangles)
            EXPECT_GT(glm::dot(glm::cross(t[1] - t[0], t[2] - t[0]), facing), 0.0f);
        for (float y = 0.13f; y < 2.6f; y += 0.1f)
            for (float z = 1.03f; z < 7.0f; z += 0.1f) {
                int covering = 0;
                for (const auto& t : triangles) {
                    auto side = [&](glm::vec3 a, glm::vec3 b) {
                        return (b.y - a.y) * (z - a.z) - (b.z - a.z) * (y - a.y);
                    };
                    float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
                    covering += (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
                }
                bool inHole = !isEmpty(hole) && inside(hole, {y, z}, 0.0f);
                EXPECT_EQ(covering, inHole ? 0 : 1) << "at " << y << ", " << z;
            }
    }
}

namespace {

// The backing's rectangle, as the level shell's part for the room holds it.
FlatRect backingOf(int room) {
    std::vector<glm::vec3> corners;
    for (const MeshPart& part : level->levelShell->parts)
        if (roomOfRiddleBacking(part.name) == room)
            for (std::size_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i)
                corners.push_back(level->levelShell->positions[level->levelShell->indices[i]]);
    return flatRectAround(corners);
}

glm::vec3 centreOf(const LevelArea& area) {
    return {(area.x0 + area.x1) * 0.5f, 0.0f, (area.z0 + area.z1) * 0.5f};
}

// A point in front of the panel: `across` off its plane into its room, at `along` on its first
// axis across the wall, at height `y`.
glm::vec3 inFrontOf(const FlatRect& panel, int room, float along, float across, float y) {
    glm::vec3 centre = centreOf(roomAreas[std::size_t(room)]);
    float intoRoom = centre[panel.axis] > panel.plane ? 1.0f : -1.0f;
    glm::vec3 point(0.0f, y, 0.0f);
    point[panel.axis] = panel.plane + intoRoom * across;
    point[panel.axis == 0 ? 2 : 0] = along;
    return point;
}

} // namespace

// Each riddle wall seen straight on, from close by at a grazing angle along it (both ways), and
// from up high: the picture is the same to the last pixel whether the backing's hidden part is
// drawn or left out, and in every view something was left out.
TEST_F(Frame, RiddleWallsHideWhatTheirBackingsLeaveOut) {
    const RoomSpotLights& rooms = roomSpotLights();
    ASSERT_EQ(rooms.size(), 6u);
    for (int room = 0; room < 6; ++room) {
        FlatRect panel = flatRectOf(*riddleWallOf(*level, rooms[std::size_t(room)]));
        ASSERT_FALSE(isEmpty(panel)) << "room " << room + 1;
        float lo = panel.lo[panel.axis == 0 ? 1 : 0], hi = panel.hi[panel.axis == 0 ? 1 : 0];
        float middle = (lo + hi) * 0.5f;
        struct Look {
            const char* name;
            glm::vec3 eye, target;
        };
        const Look looks[] = {
            {"straight on", inFrontOf(panel, room, middle, 3.0f, 1.5f), inFrontOf(panel, room, middle, 0.0f, 1.3f)},
            {"grazing, from its low end", inFrontOf(panel, room, lo - 0.3f, 0.6f, 1.5f),
             inFrontOf(panel, room, hi, 0.0f, 1.3f)},
            {"grazing, from its high end", inFrontOf(panel, room, hi + 0.3f, 0.6f, 0.8f),
             inFrontOf(panel, room, lo, 0.0f, 2.0f)},
            {"from up high", inFrontOf(panel, room, middle + 1.0f, 0.8f, 2.9f),
             inFrontOf(panel, room, middle, 0.0f, 0.2f)},
        };
        for (const Look& look : looks) {
            std::string name = "room" + std::to_string(room + 1) + " riddle wall " + look.name;
            lookFrom(look.eye, look.target);
            renderer->skipUnseenRooms(false);
            std::vector<unsigned char> everything = drawFrame();
            renderer->skipUnseenRooms(true);
            std::vector<unsigned char> leftOut = drawFrame();
            EXPECT_EQ(differingPixels(everything, leftOut), 0) << name;
            EXPECT_FALSE(isEmpty(hiddenPart(backingOf(room), panel, look.eye, 0.02f))) << name;
        }
    }
}

// Two renderers of one level draw the same picture, each deciding for itself what it leaves out:
// the second's switch for unseen rooms turns nothing of the first's, and releasing the second
// takes nothing of the first's with it.
TEST_F(Frame, TwoRenderersOfOneLevelShareNothing) {
    placeDoorsAsInPlay();
    lookFrom(room1Eye, glm::vec3(4, 1.3f, 7)); // door 1, closed: room 2 lies behind it
    std::vector<unsigned char> first = drawFrame("two_renderers");
    ASSERT_FALSE(renderer->lastFrameVisibility().cellCanBeSeen(1));
    {
        Renderer second(*level);
        second.useDrawingSize(width, height);
        second.skipUnseenRooms(false);
        clearWindow();
        second.renderFrame(view);
        EXPECT_EQ(differingPixels(first, readPixels(0, 0, width, height)), 0)
            << "the second renderer's frame";
        EXPECT_TRUE(second.lastFrameVisibility().cellCanBeSeen(1));
        EXPECT_FALSE(renderer->lastFrameVisibility().cellCanBeSeen(1))
            << "the second's frame changed the first's";
        EXPECT_EQ(differingPixels(first, drawFrame()), 0) << "the first renderer's frame beside the second";
        EXPECT_FALSE(renderer->lastFrameVisibility().cellCanBeSeen(1))
            << "the second's switch turned the first's";
    }
    EXPECT_EQ(differingPixels(first, drawFrame()), 0) << "the first renderer's frame after the second";
    EXPECT_FALSE(renderer->lastFrameVisibility().cellCanBeSeen(1));
}

namespace {

// The steps of each room, as boxes where they stand.
std::vector<std::vector<Box>> stepBoxesByRoom() {
    std::vector<std::vector<Box>> rooms(roomAreas.size());
    for (const LoadedObject* step : level->stepObjects) {
        Box box = worldBounds(*step);
        int room = cellAt((box.lo + box.hi) * 0.5f);
        if (room >= 0 && room < int(rooms.size()))
            rooms[std::size_t(room)].push_back(box);
    }
    return rooms;
}

} // namespace

// Every room's steps from the middle of the room, from close by along their row, from up high,
// and standing on the tallest, with the spot light off and on: the picture is the same to the
// last pixel whether the riddle wall and floor leave out what the steps cover or not, and seen
// from the room the steps do cover some of the floor.
TEST_F(Frame, StepsCoverWhatTheRiddleWallAndFloorLeaveOut) {
    const RoomSpotLights& lights = roomSpotLights();
    std::vector<std::vector<Box>> steps = stepBoxesByRoom();
    placeDoorsAsInPlay();
    int roomsWithSteps = 0;
    for (std::size_t room = 0; room < steps.size(); ++room) {
        if (steps[room].empty())
            continue;
        ++roomsWithSteps;
        Box row = steps[room][0], tallest = steps[room][0];
        for (const Box& step : steps[room]) {
            row = {glm::min(row.lo, step.lo), glm::max(row.hi, step.hi)};
            if (step.hi.y > tallest.hi.y)
                tallest = step;
        }
        glm::vec3 middle = (row.lo + row.hi) * 0.5f;
        middle.y = row.hi.y * 0.5f;
        glm::vec3 roomCentre = centreOf(roomAreas[room]);
        glm::vec3 away = roomCentre - middle;
        away.y = 0.0f;
        away = glm::normalize(away);
        // The row's long side, and a point just beyond its end.
        glm::vec3 along = row.hi.x - row.lo.x > row.hi.z - row.lo.z ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        glm::vec3 pastEnd = middle + along * (glm::dot(row.hi - row.lo, along) * 0.5f + 0.4f) + away * 0.6f;
        glm::vec3 onTallest = (tallest.lo + tallest.hi) * 0.5f;
        onTallest.y = tallest.hi.y + 0.8f;
        struct Look {
            const char* name;
            glm::vec3 eye, target;
            bool coversFloor;
        };
        const Look looks[] = {
            {"from the room", middle + away * 3.0f + glm::vec3(0, 0.8f, 0), middle, true},
            {"along the row", glm::vec3(pastEnd.x, 0.8f, pastEnd.z), middle - along * 2.0f, false},
            {"from up high", middle + away * 1.2f + glm::vec3(0, 2.0f, 0), middle, true},
            {"on the tallest", onTallest, onTallest + away * 3.0f - glm::vec3(0, 1.0f, 0), false},
            {"on the tallest, looking back", onTallest, onTallest - away * 3.0f - glm::vec3(0, 0.6f, 0), false},
        };
        LoadedObject* floor = level->floorObjects[room];
        for (bool spotLight : {false, true}) {
            view.riddleRevealed[std::size_t(lights[room].room - 1)] = spotLight;
            for (const Look& look : looks) {
                std::string name = "room" + std::to_string(room + 1) + " steps " + look.name +
                                   (spotLight ? ", spot light" : "");
                lookFrom(look.eye, look.target);
                renderer->skipUnseenRooms(false);
                std::vector<unsigned char> everything = drawFrame();
                EXPECT_TRUE(solidBoxCoverOf(view, renderer->lastFrameVisibility(), *floor).empty()) << name;
                renderer->skipUnseenRooms(true);
                std::vector<unsigned char> leftOut = drawFrame();
                EXPECT_EQ(differingPixels(everything, leftOut), 0) << name;
                if (look.coversFloor) {
                    EXPECT_GT(solidBoxCoverOf(view, renderer->lastFrameVisibility(), *floor).area(),
                              width * height / 50)
                        << name;
                }
            }
        }
    }
    EXPECT_GE(roomsWithSteps, 4);
}

// Each room's riddle cube seen from the far side of it, with the riddle wall beyond, straight and
// from a little aside, spot light off and on: the same picture whether the wall leaves out what
// the cube covers or not, and straight on the cube covers some of the wall.
TEST_F(Frame, RiddleCubesCoverWhatTheRiddleWallLeavesOut) {
    const RoomSpotLights& lights = roomSpotLights();
    placeDoorsAsInPlay();
    ASSERT_EQ(level->riddleCubeObjects.size(), lights.size());
    for (std::size_t room = 0; room < lights.size(); ++room) {
        LoadedObject* wall = riddleWallOf(*level, lights[room]);
        Box cube = worldBounds(*level->riddleCubeObjects[room]);
        Box wallBox = worldBounds(*wall);
        glm::vec3 cubeCentre = (cube.lo + cube.hi) * 0.5f, wallCentre = (wallBox.lo + wallBox.hi) * 0.5f;
        glm::vec3 back = cubeCentre - wallCentre;
        back.y = 0.0f;
        back = glm::normalize(back);
        glm::vec3 aside(-back.z, 0.0f, back.x);
        struct Look {
            const char* name;
            glm::vec3 eye;
            bool coversWall;
        };
        // Eyes where a player can stand: inside the room, clear of its walls.
        const LevelArea& area = roomAreas[room];
        auto inRoom = [&area](glm::vec3 eye) {
            return glm::vec3(std::clamp(eye.x, area.x0 + 0.5f, area.x1 - 0.5f), eye.y,
                             std::clamp(eye.z, area.z0 + 0.5f, area.z1 - 0.5f));
        };
        const Look looks[] = {
            {"straight", inRoom(cubeCentre + back * 2.0f), true},
            {"aside", inRoom(cubeCentre + back * 1.5f + aside * 1.2f), false},
        };
        for (bool spotLight : {false, true}) {
            view.riddleRevealed[std::size_t(room)] = spotLight;
            for (const Look& look : looks) {
                std::string name = "room" + std::to_string(room + 1) + " riddle cube " + look.name +
                                   (spotLight ? ", spot light" : "");
                lookFrom(look.eye, glm::vec3(wallCentre.x, cubeCentre.y, wallCentre.z));
                renderer->skipUnseenRooms(false);
                std::vector<unsigned char> everything = drawFrame();
                renderer->skipUnseenRooms(true);
                std::vector<unsigned char> leftOut = drawFrame();
                EXPECT_EQ(differingPixels(everything, leftOut), 0) << name;
                if (look.coversWall) {
                    EXPECT_GT(solidBoxCoverOf(view, renderer->lastFrameVisibility(), *wall).area(),
                              width * height / 50)
                        << name;
                }
            }
        }
    }
}

// Room 1's level->vase stands behind the tallest step. Seen from the room at eye height it is left out
// of the frame; from above the steps and from beside them it is drawn; the picture is the same
// either way.
TEST_F(Frame, ObjectsTheStepsWhollyHideAreLeftOut) {
    ASSERT_NE(level->vase, nullptr);
    placeDoorsAsInPlay();
    struct Look {
        const char* name;
        glm::vec3 eye, target;
        bool vaseHidden;
    };
    const Look looks[] = {
        {"from the room", {8, 0.8f, 2}, {8, 1, 7.9f}, true},
        {"from above the steps", {8, 2.4f, 3}, {8, 0.3f, 6.5f}, false},
        {"from beside the steps", {5.0f, 0.8f, 5.5f}, {9, 0.5f, 6.5f}, false},
    };
    for (const Look& look : looks) {
        lookFrom(look.eye, look.target);
        renderer->skipUnseenRooms(false);
        std::vector<unsigned char> everything = drawFrame();
        EXPECT_FALSE(solidBoxesHide(view, renderer->lastFrameVisibility(), *level->vase)) << look.name;
        renderer->skipUnseenRooms(true);
        std::vector<unsigned char> leftOut = drawFrame();
        EXPECT_EQ(solidBoxesHide(view, renderer->lastFrameVisibility(), *level->vase), look.vaseHidden)
            << look.name;
        EXPECT_EQ(differingPixels(everything, leftOut), 0) << look.name;
    }
}

namespace {

// One frame of a sequence in room 1 under its spot light: where things stand, from where they
// stood when the level was built, and how many shadow maps the frame must draw when it keeps them.
struct KeptMapFrame {
    const char* what;
    float canShift;     // along x: a caster of room 1, but below and behind its lights' views
    float cubeTurn;     // degrees about y: room 1's riddle cube, a caster behind its lights
    float doorTurn;     // degrees: door 1 is seen but casts nothing
    float ballShift;    // along z: seen, casts nothing
    float starShift;    // along x: room 1's star is a caster, its shadow on the floor
    bool starCollected; // room 1's star leaves the casters
    bool wireframe;
    int litRoom; // where the camera stands, facing that room's lit riddle wall
    int mapsDrawn;
};

// Absolute poses, so the sequence can be played twice from the same start.
struct KeptMapStage {
    glm::mat4 can, cube, ball, star, door;
    explicit KeptMapStage(const Level& level)
        : can(level.sodaCan->getModelMatrix()), cube(level.riddleCubes[0]->getModelMatrix()),
          ball(level.ball->getModelMatrix()), star(level.stars[0]->getModelMatrix()),
          door(physicsWorld->getDoorBodies()[0]->getModelMatrix()) {}
    void apply(const KeptMapFrame& f) const {
        level->sodaCan->setModelMatrix(glm::translate(glm::mat4(1), glm::vec3(f.canShift, 0, 0)) * can);
        level->riddleCubes[0]->setModelMatrix(
            cube * glm::rotate(glm::mat4(1), glm::radians(f.cubeTurn), glm::vec3(0, 1, 0)));
        level->ball->setModelMatrix(glm::translate(glm::mat4(1), glm::vec3(0, 0, f.ballShift)) * ball);
        level->stars[0]->setModelMatrix(glm::translate(glm::mat4(1), glm::vec3(f.starShift, 0, 0)) * star);
        takeDoorMatrices();
        view.doorMatrix[0] = door * glm::rotate(glm::mat4(1), glm::radians(f.doorTurn), glm::vec3(0, 1, 0));
        view.doorOpen[0] = f.doorTurn != 0;
        view.starCollected[0] = f.starCollected;
        view.toggles.wireframe = f.wireframe;
        view.riddleRevealed = {};
        view.riddleRevealed[std::size_t(f.litRoom - 1)] = true;
        if (f.litRoom == 1)
            lookFrom({11.5f, 1.5f, 1.5f}, {7.0f, 1.0f, 7.9f}); // the wall, the can, the ball and door 1
        else
            lookFrom(roomViews[f.litRoom - 1].eye, roomViews[f.litRoom - 1].wallSpot);
    }
    void restore() const {
        level->sodaCan->setModelMatrix(can);
        level->riddleCubes[0]->setModelMatrix(cube);
        level->ball->setModelMatrix(ball);
        level->stars[0]->setModelMatrix(star);
    }
};

std::vector<unsigned char> renderKeptMapFrame() {
    clearWindow();
    renderer->renderFrame(view);
    return readPixels(0, 0, width, height);
}

} // namespace

// Things start and stop moving under room 1's light: every frame drawn with the shadow maps kept
// is the same to the last byte as with them drawn afresh, and the maps are drawn again exactly
// when a caster in the light's view, the caster list, the light or the depth pass's state has
// changed.
TEST_F(Frame, KeptShadowMapsLeaveEveryFrameAsRedrawnOnes) {
    const KeptMapFrame frames[] = {
        {"as built", 0, 0, 0, 0, 0, false, false, 1, 2},
        {"still", 0, 0, 0, 0, 0, false, false, 1, 0},
        {"the can slides", 0.05f, 0, 0, 0, 0, false, false, 1, 0},
        {"the can slides on", 0.1f, 0, 0, 0, 0, false, false, 1, 0},
        {"the can left where it stopped", 0.1f, 0, 0, 0, 0, false, false, 1, 0},
        {"the star pushed", 0.1f, 0, 0, 0, 0.1f, false, false, 1, 2},
        {"the star left where it stopped", 0.1f, 0, 0, 0, 0.1f, false, false, 1, 0},
        {"still, the star moved", 0.1f, 0, 0, 0, 0.1f, false, false, 1, 0},
        {"door 1 turning", 0.1f, 0, 20, 0, 0.1f, false, false, 1, 0},
        {"door 1 turning on", 0.1f, 0, 40, 0, 0.1f, false, false, 1, 0},
        {"door 1 stopped", 0.1f, 0, 40, 0, 0.1f, false, false, 1, 0},
        {"the ball rolls", 0.1f, 0, 40, 0.2f, 0.1f, false, false, 1, 0},
        {"the cube turns a degree", 0.1f, 1, 40, 0.2f, 0.1f, false, false, 1, 0},
        {"the cube left turned", 0.1f, 1, 40, 0.2f, 0.1f, false, false, 1, 0},
        {"wireframe on", 0.1f, 1, 40, 0.2f, 0.1f, false, true, 1, 2},
        {"wireframe off", 0.1f, 1, 40, 0.2f, 0.1f, false, false, 1, 2},
        {"the star collected", 0.1f, 1, 40, 0.2f, 0.1f, true, false, 1, 2},
        {"still, the star gone", 0.1f, 1, 40, 0.2f, 0.1f, true, false, 1, 0},
        {"in room 2, its light on", 0.1f, 1, 40, 0.2f, 0.1f, true, false, 2, 2},
        {"still in room 2", 0.1f, 1, 40, 0.2f, 0.1f, true, false, 2, 0},
        {"in room 5, one map for both its lights", 0.1f, 1, 40, 0.2f, 0.1f, true, false, 5, 1},
        {"still in room 5", 0.1f, 1, 40, 0.2f, 0.1f, true, false, 5, 0},
        {"back in room 1", 0.1f, 1, 40, 0.2f, 0.1f, true, false, 1, 2},
        {"still, back in room 1", 0.1f, 1, 40, 0.2f, 0.1f, true, false, 1, 0},
    };
    placeDoorsAsInPlay();
    KeptMapStage stage(*level);
    renderer->redrawShadowMapsEveryFrame(true);
    std::vector<std::vector<unsigned char>> redrawn;
    for (const KeptMapFrame& f : frames) {
        stage.apply(f);
        redrawn.push_back(renderKeptMapFrame());
    }
    // The last frame differs from the first, so the kept maps start out stale.
    renderer->redrawShadowMapsEveryFrame(false);
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        stage.apply(frames[i]);
        std::uint64_t before = renderer->shadowMapsDrawn();
        std::vector<unsigned char> kept = renderKeptMapFrame();
        if (i == 5 || i == 9)
            saveScreenshot(screenshotDir() + "/kept_maps_" + std::to_string(i) + ".png", width, height);
        EXPECT_EQ(differingPixels(kept, redrawn[i]), 0) << frames[i].what;
        EXPECT_EQ(renderer->shadowMapsDrawn() - before, std::uint64_t(frames[i].mapsDrawn)) << frames[i].what;
    }
    stage.restore();
}

namespace {

// The depth texels of a map as it stands, bottom row first.
std::vector<unsigned int> mapTexels(const KeptShadowMap& map) {
    std::vector<unsigned int> texels(std::size_t(shadowMapSize) * shadowMapSize);
    glBindTexture(GL_TEXTURE_2D, map.target.depthTexture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, texels.data());
    return texels;
}

int differingTexels(const std::vector<unsigned int>& a, const std::vector<unsigned int>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        differing += a[i] != b[i];
    return differing;
}

} // namespace

// Room 1's star pushed and turned under both its lights, over the edges of their maps, out of
// their views and back: each map redrawn only where the star stood and stands holds, texel for
// texel, what the map drawn whole holds, each frame is the same to the byte, and where the star
// alone moved within the maps less than both whole maps was drawn.
TEST_F(Frame, ShadowMapsRedrawnInPartHoldWhatWholeOnesDo) {
    struct StarPose {
        const char* what;
        float dx, dz, turn; // shift on the floor, degrees about its own up
        bool inPart;        // the star stays on both maps: less than both whole maps is drawn
    };
    const StarPose poses[] = {
        {"as built", 0, 0, 0, false},
        {"turned a little", 0, 0, 10, true},
        {"pushed a hair", 0.05f, 0, 10, true},
        {"over the maps' left edges", 2, 0, 10, true},
        {"on over them, turned", 2.2f, 0, 30, true},
        {"over the right edges", -2, 0, 30, true},
        {"into the lower right corners", -1.6f, -1.6f, 45, true},
        {"along the lower edges", 0, -1.5f, 45, true},
        {"off the maps", 3, -3, 0, false},
        {"back as built", 0, 0, 0, false},
        {"still", 0, 0, 0, false},
    };
    LoadedObject* star = level->stars[0];
    const glm::mat4 built = star->getModelMatrix();
    auto place = [&](const StarPose& p) {
        star->setModelMatrix(glm::translate(glm::mat4(1), glm::vec3(p.dx, 0, p.dz)) * built *
                             glm::rotate(glm::mat4(1), glm::radians(p.turn), glm::vec3(0, 1, 0)));
    };
    placeDoorsAsInPlay();
    KeptMapStage stage(*level);
    stage.apply({"room 1 lit", 0, 0, 0, 0, 0, false, false, 1, 0});
    const SpotLightMaps& maps = renderer->shadowMaps();
    struct Drawn {
        std::vector<unsigned char> frame;
        std::vector<unsigned int> wall, floor;
    };
    auto draw = [&] {
        std::vector<unsigned char> frame = renderKeptMapFrame();
        return Drawn{frame, mapTexels(maps.wall), mapTexels(maps.floor)};
    };
    renderer->redrawShadowMapsEveryFrame(true);
    std::vector<Drawn> whole;
    for (const StarPose& p : poses) {
        place(p);
        whole.push_back(draw());
    }
    renderer->redrawShadowMapsEveryFrame(false);
    const std::uint64_t bothMaps = 2 * std::uint64_t(shadowMapSize) * shadowMapSize;
    for (std::size_t i = 0; i < std::size(poses); ++i) {
        place(poses[i]);
        std::uint64_t before = renderer->shadowMapTexelsDrawn();
        Drawn kept = draw();
        EXPECT_EQ(differingTexels(kept.wall, whole[i].wall), 0) << poses[i].what;
        EXPECT_EQ(differingTexels(kept.floor, whole[i].floor), 0) << poses[i].what;
        EXPECT_EQ(differingPixels(kept.frame, whole[i].frame), 0) << poses[i].what;
        if (poses[i].inPart) {
            std::uint64_t drawn = renderer->shadowMapTexelsDrawn() - before;
            EXPECT_GT(drawn, 0u) << poses[i].what;
            EXPECT_LT(drawn, bothMaps / 4) << poses[i].what;
        }
    }
    // The star shadows the maps at all: moved, it changes them.
    EXPECT_GT(differingTexels(whole[0].floor, whole[3].floor), 100);
    EXPECT_GT(differingTexels(whole[0].wall, whole[5].wall), 100);
    star->setModelMatrix(built);
    stage.restore();
}

// Beyond the spot light's cone the lit program leaves the ambient term alone, and the cheaper
// program drawn there instead gives the same bytes; within it, where no caster's shadow can
// fall, so does the program without the shadow test: each room's lit wall and floor from the
// views the rooms are timed from, drawn with the three programs, without the ambient one, and
// with the lit one alone.
TEST_F(Frame, AmbientBeyondTheConeLeavesEveryLitRoomAsItWas) {
    struct Look {
        int room;
        glm::vec3 eye, target;
    };
    const Look looks[] = {
        {1, {8, 0.8f, 2}, {8, 1, 7.9f}},
        {2, {0, 0.8f, 1}, {0, 1, 7.9f}},
        {3, {0, 0.8f, -1}, {0, 1, -7.9f}},
        {4, {-8, 0.8f, -1}, {-8, 1, -7.9f}},
        {5, {-8, 0.8f, 4}, {-11.99f, 1, 4}},
        {6, {-8, 0.8f, 12}, {-4.1f, 1, 12}},
        {1, room1Eye, room1WallSpot},
        {2, {2.5f, 1.5f, 4.5f}, {0.5f, 1.2f, 7.9f}},
        {3, {-1.5f, 3.0f, -5.0f}, {0.9f, 0.0f, -6.0f}},
    };
    ShaderProgram* ambient = level->spotAmbientProgram;
    ShaderProgram* unshadowed = level->spotUnshadowedProgram;
    ASSERT_NE(ambient, nullptr);
    ASSERT_NE(unshadowed, nullptr);
    int splitViews = 0, unshadowedViews = 0;
    for (const Look& look : looks) {
        std::string name = "room" + std::to_string(look.room) + "_ambient_beyond_cone";
        view.riddleRevealed[std::size_t(look.room - 1)] = true;
        lookFrom(look.eye, look.target);
        std::vector<unsigned char> split = drawFrame(name);
        level->spotAmbientProgram = nullptr;
        std::vector<unsigned char> noAmbient = drawFrame();
        level->spotUnshadowedProgram = nullptr;
        std::vector<unsigned char> litAlone = drawFrame();
        level->spotAmbientProgram = ambient;
        level->spotUnshadowedProgram = unshadowed;
        view.riddleRevealed[std::size_t(look.room - 1)] = false;
        EXPECT_EQ(differingPixels(split, litAlone), 0) << name;
        EXPECT_EQ(differingPixels(noAmbient, litAlone), 0) << name;
        const RoomSpotLight& room = roomSpotLights()[std::size_t(look.room - 1)];
        const KeptShadowMap& floorMap = room.floorLightPosition == room.wallLightPosition
                                            ? renderer->shadowMaps().wall
                                            : renderer->shadowMaps().floor;
        PixelRect shadowed = shadowablePatch(
            view, worldBounds(*level->floorObjects[std::size_t(room.floorIndex)]), room.floorLightPosition,
            lightProjectionView(room.floorLightPosition, room.toLight, glm::vec3(0, 1, 0)), floorMap.castersTexels,
            shadowMapSize);
        unshadowedViews += shadowed.area() < width * height / 2;
        PixelRect patch =
            spotLightPatch(view, worldBounds(*level->floorObjects[std::size_t(room.floorIndex)]),
                           room.floorLightPosition, -room.toLight, 30.0f);
        splitViews += patch.area() < width * height;
    }
    // The ambient program drew somewhere, and the one without the shadow test over more than half
    // the window, so the comparisons mean something.
    EXPECT_GE(splitViews, 3);
    EXPECT_GE(unshadowedViews, 3);
}

// Room 1's lights see only some of its four casters, the star among them: the maps drawn of the
// casters in their view shadow the wall and floor to the same bytes as the maps drawn of all four.
TEST_F(Frame, CastersOutsideTheLightsViewChangeNoShadow) {
    const RoomSpotLight& room1 = roomSpotLights()[0];
    std::vector<tovu::scene::SceneObject*> all = shadowCastersOf(*level, room1, view.starCollected);
    const glm::vec3 up(0, 1, 0);
    struct Surface {
        LoadedObject* object;
        glm::vec3 lightPos;
        glm::vec3 eye, target;
    };
    // Where the floor light's ray through the star meets the floor.
    glm::vec3 ray = glm::vec3(level->stars[0]->getModelMatrix()[3]) - room1.floorLightPosition;
    glm::vec3 shadowAt = room1.floorLightPosition + ray * (room1.floorLightPosition.y / -ray.y);
    const Surface surfaces[] = {
        {level->riddleWalls[0], room1.wallLightPosition, room1Eye, room1WallSpot},
        {level->floorObjects[0], room1.floorLightPosition, shadowAt + glm::vec3(0, 3.0f, -2.0f), shadowAt},
    };
    int shadowsShown = 0;
    for (const Surface& s : surfaces) {
        std::vector<tovu::scene::SceneObject*> seen = castersInLightView(all, s.lightPos, room1.toLight, up);
        EXPECT_LT(seen.size(), all.size());
        EXPECT_NE(std::find(seen.begin(), seen.end(), level->stars[0]), seen.end());
        lookFrom(s.eye, s.target);
        auto pass = [&](const std::vector<tovu::scene::SceneObject*>& casters) {
            clearWindow();
            RenderTarget shadowMap;
            shadowMap.init(shadowMapSize, shadowMapSize);
            ScissorClip scissor;
            spotLightPass(view, scissor, shadowMap, s.object, s.lightPos, room1.toLight, up, casters);
            return readPixels(0, 0, width, height);
        };
        std::vector<unsigned char> withAll = pass(all);
        EXPECT_EQ(differingPixels(withAll, pass(seen)), 0)
            << (s.object == level->riddleWalls[0] ? "wall" : "floor");
        shadowsShown += differingPixels(withAll, pass({})) > 0;
    }
    EXPECT_GT(shadowsShown, 0) << "a shadow is in the pictures, so the comparison means something";
}
