// The player in the real level through the real loop: scripted keys and mouse on a virtual
// clock, steered step by step from where the player actually stands.
#include "app/game_loop.h"
#include "platform/scripted_platform.h"
#include "physics/physics_world.h"
#include "gl/gl.h"
#include "scene/level.h"
#include "tests/support/gl_context.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int windowWidth = 800;
constexpr int windowHeight = 600;
constexpr float mouseSpeed = 0.005f;
constexpr float walkPerStep = 1.1f / 60.0f;

// The program being played, while a scenario runs.
GameProgram* playing = nullptr;

Game& game() {
    return playing->game();
}

std::string screenshotPath(const std::string& name) {
    const char* dir = std::getenv("VEXALLOR_SCREENSHOT_DIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

float wrapAngle(float radians) {
    while (radians > float(M_PI))
        radians -= 2.0f * float(M_PI);
    while (radians < -float(M_PI))
        radians += 2.0f * float(M_PI);
    return radians;
}

glm::vec3 eye() {
    return game().camera.position;
}

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// One part of a scenario: fills the next frame and returns true, or returns false when it is
// done (the next leg then fills that frame).
using Leg = std::function<bool(ScriptedFrame&)>;

// Turns towards `target` (yaw, and pitch when `pitch` is set) by cursor offsets from the centre.
bool turnTowards(const glm::vec3& target, bool pitch, ScriptedFrame& frame) {
    glm::vec3 from = eye();
    float yaw = wrapAngle(std::atan2(target.x - from.x, target.z - from.z) - game().camera.horizontalAngle);
    frame.cursorOffsetX = -yaw / mouseSpeed;
    float pitchChange = 0;
    if (pitch) {
        float wanted = std::atan2(target.y - from.y, horizontalDistance(target, from));
        pitchChange = wanted - game().camera.verticalAngle;
        frame.cursorOffsetY = -pitchChange / mouseSpeed;
    }
    return std::fabs(yaw) > 0.002f || std::fabs(pitchChange) > 0.002f;
}

// Walks (level, looking straight ahead) until within `radius` of the target on the ground plane.
Leg walkTo(glm::vec3 target, float radius, int maxFrames = 900) {
    auto frames = std::make_shared<int>(0);
    return [=](ScriptedFrame& frame) {
        if (horizontalDistance(eye(), target) < radius || ++*frames > maxFrames)
            return false;
        glm::vec3 level(target.x, eye().y, target.z);
        bool turning = turnTowards(level, false, frame);
        frame.cursorOffsetY = game().camera.verticalAngle / mouseSpeed; // look level again
        if (!turning) {
            // Several steps per rendered frame while far away, one at a time when close.
            int steps = std::clamp(int(horizontalDistance(eye(), target) / walkPerStep), 1, 4);
            frame.keysDown = {GLFW_KEY_W};
            frame.seconds = steps / 60.0;
        }
        return true;
    };
}

Leg face(std::function<glm::vec3()> target) {
    return [=](ScriptedFrame& frame) { return turnTowards(target(), true, frame); };
}

Leg face(glm::vec3 target) {
    return face([=] { return target; });
}

// Holds keys until `done` holds (checked before each frame), at most `maxFrames` frames.
Leg holdUntil(std::set<int> keys, std::function<bool()> done, int maxFrames = 30) {
    auto frames = std::make_shared<int>(0);
    return [=](ScriptedFrame& frame) {
        if (done() || ++*frames > maxFrames)
            return false;
        frame.keysDown = keys;
        return true;
    };
}

Leg hold(std::set<int> keys, int frameCount) {
    auto left = std::make_shared<int>(frameCount);
    return [=](ScriptedFrame& frame) {
        if ((*left)-- <= 0)
            return false;
        frame.keysDown = keys;
        return true;
    };
}

// Lets the simulation run without input for `steps` fixed steps in one frame.
Leg idle(int steps) {
    auto done = std::make_shared<bool>(false);
    return [=](ScriptedFrame& frame) {
        if (*done)
            return false;
        *done = true;
        frame.seconds = steps / 60.0;
        return true;
    };
}

Leg check(std::function<void()> checks) {
    return [=](ScriptedFrame&) {
        checks();
        return false;
    };
}

// Read after the swap from the back buffer, which Mesa leaves holding the frame just shown (the
// front buffer of this window reads back black under Xvfb).
Leg screenshot(const std::string& name) {
    return check([=] { EXPECT_TRUE(saveScreenshot(screenshotPath(name), windowWidth, windowHeight)); });
}

// Plays the legs after Enter through the real main loop, in a window of its own. Returns what
// the game printed once the scene was built.
std::string playScenario(const std::function<std::vector<Leg>()>& makeLegs) {
    ScriptedFrame enter;
    enter.keysDown = {GLFW_KEY_ENTER};
    ScriptedPlatform script({enter});
    int width = 0, height = 0;
    if (openWindow(WindowRequest{windowWidth, windowHeight, false}, width, height) != 0) {
        ADD_FAILURE() << "no window";
        return "";
    }
    std::ostringstream played;
    {
        GameProgram program(script, width, height);
        playing = &program;
        std::streambuf* previous = std::cout.rdbuf(played.rdbuf());
        std::vector<Leg> legs = makeLegs();
        std::size_t leg = 0;
        script.afterSwap = [&](std::size_t) {
            ScriptedFrame next;
            while (leg < legs.size() && !legs[leg](next)) {
                ++leg;
                next = ScriptedFrame{};
            }
            if (leg < legs.size())
                script.append(next);
        };
        program.runMainLoop();
        std::cout.rdbuf(previous);
        playing = nullptr;
    }
    closeWindow();
    return played.str();
}

glm::vec3 bodyOrigin(btRigidBody* body) {
    btTransform transform;
    body->getMotionState()->getWorldTransform(transform);
    const btVector3& o = transform.getOrigin();
    return glm::vec3(o.x(), o.y(), o.z());
}

bool inArea(const glm::vec3& p, float x0, float x1, float z0, float z1) {
    return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1;
}

TEST(PlayerScenario, OpensDoorOneAndWalksIntoRoomTwo) {
    std::string output = playScenario([] {
        DoorBody* door = game().physics->getDoorBodies()[0];
        return std::vector<Leg>{
            walkTo({5.0f, 0, 7.0f}, 0.1f),
            walkTo({4.6f, 0, 7.0f}, 0.05f),
            check([] { EXPECT_TRUE(inArea(eye(), 4, 12, 0, 8)) << "still in room 1"; }),
            face({4.0f, 1.0f, 7.0f}),
            holdUntil({GLFW_KEY_E}, [] { return game().pickedBodyId == 8; }),
            check([=] {
                EXPECT_EQ(game().pickedBodyId, 8);
                EXPECT_FALSE(door->getRigidBody()->isKinematicObject()) << "picked doors become dynamic";
                EXPECT_FALSE(game().doors[0].opened);
            }),
            hold({}, 2),
            holdUntil({GLFW_KEY_R}, [] { return game().doors[0].opened; }),
            idle(30),
            check([=] {
                EXPECT_TRUE(game().doors[0].opened);
                EXPECT_TRUE(game().view().doorOpen[0]);
                float turned = float(door->getRigidBody()->getWorldTransform().getRotation().getAngle());
                EXPECT_GT(turned, 1.5f) << "about a quarter turn or more";
            }),
            screenshot("scenario_door1_open.png"),
            walkTo({3.0f, 0, 7.0f}, 0.1f, 240),
            walkTo({2.0f, 0, 4.0f}, 0.1f),
            check([] {
                EXPECT_TRUE(inArea(eye(), -4, 4, 0, 8)) << "in room 2 at " << eye().x << ", " << eye().z;
            }),
            screenshot("scenario_room2.png"),
        };
    });
    EXPECT_EQ(output, "a door: 0\n");
}

// A picked door is a dynamic body, but it stays at its hinge: walking into it does not push it
// into the next room, and the player stays in front of it.
TEST(PlayerScenario, PickedDoorIsNotPushedOutOfItsDoorway) {
    playScenario([] {
        DoorBody* door = game().physics->getDoorBodies()[0];
        auto hinge = std::make_shared<glm::vec3>();
        return std::vector<Leg>{
            walkTo({5.0f, 0, 7.0f}, 0.1f),
            face({4.0f, 1.0f, 7.0f}),
            holdUntil({GLFW_KEY_E}, [] { return game().pickedBodyId == 8; }),
            check([=] {
                ASSERT_FALSE(door->getRigidBody()->isKinematicObject()) << "picked doors become dynamic";
                *hinge = bodyOrigin(door->getRigidBody());
            }),
            face({-10.0f, 0.71f, 7.0f}),
            hold({GLFW_KEY_W}, 300),
            check([=] {
                glm::vec3 now = bodyOrigin(door->getRigidBody());
                EXPECT_LT(glm::distance(now, *hinge), 1e-4f) << "the door moved to " << now.x << ", " << now.z;
                EXPECT_GT(eye().x, hinge->x) << "the player passed the door plane";
                EXPECT_FALSE(game().doors[0].opened);
                EXPECT_EQ(game().rules.hud.status.rfind("remaining time in Room1 ", 0), 0u) << game().rules.hud.status;
            }),
        };
    });
}

TEST(PlayerScenario, PicksTheRoomOneRiddleCube) {
    std::string output = playScenario([] {
        PhysicsBody* cube = game().physics->getRiddleCubeBodies()[0];
        return std::vector<Leg>{
            idle(60), // the cube falls onto the floor
            walkTo({10.4f, 0, 1.4f}, 0.1f),
            face([=] { return bodyOrigin(cube->getRigidBody()); }),
            check([] { EXPECT_FALSE(game().facts.riddleCubePicked[0]); }),
            holdUntil({GLFW_KEY_E}, [] { return game().facts.riddleCubePicked[0]; }),
            hold({}, 2),
            check([=] {
                EXPECT_TRUE(game().facts.riddleCubePicked[0]);
                EXPECT_EQ(game().pickedBodyId, 6);
                EXPECT_TRUE(game().facts.riddleRevealed[0]) << "the riddle of room 1 shows";
            }),
            screenshot("scenario_riddle1.png"),
        };
    });
    EXPECT_EQ(output, "");
}

TEST(PlayerScenario, WallsStopThePlayer) {
    // East from the start into room 1's outer wall at x = 12, then north into the wall at z = 0.
    playScenario([] {
        auto furthest = std::make_shared<glm::vec3>(-100.0f, 0.0f, 100.0f);
        auto track = [=](Leg leg) {
            return Leg([=](ScriptedFrame& frame) {
                furthest->x = std::max(furthest->x, eye().x);
                furthest->z = std::min(furthest->z, eye().z);
                return leg(frame);
            });
        };
        return std::vector<Leg>{
            track(walkTo({20.0f, 0, 2.0f}, 0.1f, 150)),
            check([=] {
                EXPECT_LT(furthest->x, 12.0f - 0.45f) << "the capsule's radius keeps it off the wall";
                EXPECT_GT(eye().x, 11.0f) << "it walked up to the wall";
            }),
            track(walkTo({10.0f, 0, -10.0f}, 0.1f, 150)),
            check([=] {
                EXPECT_GT(furthest->z, 0.45f);
                EXPECT_LT(eye().z, 1.0f);
                EXPECT_TRUE(inArea(eye(), 4, 12, 0, 8));
            }),
        };
    });
}

TEST(PlayerScenario, ClimbsTheStepsOfRoomOne) {
    // The steps stand along z = 4.5, their tops at 0.3 (x = 6.6) and 0.5 (x = 7.3) on the west side.
    playScenario([] {
        auto standingOn = [](float top) {
            return check([=] { EXPECT_NEAR(eye().y, top + 0.71f, 0.06f) << "at x " << eye().x; });
        };
        return std::vector<Leg>{
            walkTo({5.4f, 0, 4.5f}, 0.05f),
            standingOn(0.0f),
            walkTo({6.6f, 0, 4.5f}, 0.05f),
            idle(20),
            standingOn(0.3f),
            walkTo({7.3f, 0, 4.5f}, 0.05f),
            idle(20),
            standingOn(0.5f),
            screenshot("scenario_steps.png"),
        };
    });
}

} // namespace
