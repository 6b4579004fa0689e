// Guidance on the real level: each prompt is shown exactly where its key, pressed in the next
// step, acts, and what happened is said for two seconds.
#include "app/scene_builder.h"
#include "game/behaviours.h"
#include "game/distance.h"
#include "game/game.h"
#include "physics/body_ids.h"
#include "physics/physics_world.h"
#include "platform/scripted_platform.h"
#include "scene/level.h"
#include "tests/support/gl_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>

namespace {

const double stepSeconds = double(fixedStepSeconds);

class HeldKeys : public ScriptedPlatform {
  public:
    HeldKeys() : ScriptedPlatform({}) {}
    int keyState(int key) override { return held.count(key) ? GLFW_PRESS : GLFW_RELEASE; }
    std::set<int> held;
};

struct Scene {
    HeldKeys keys;
    CommandReader reader;
    std::unique_ptr<Game> game;
    std::ostringstream console; // picking's lines, kept off the test's output

    explicit Scene(std::unique_ptr<Level> built) {
        std::unique_ptr<PhysicsWorld> physics = buildPhysics(*built);
        game = std::make_unique<Game>(std::move(built), std::move(physics), 1280, 768,
                                      [this] { return keys.tickMilliseconds(); });
        game->guidanceShown = true;
        game->start();
    }
    StepEvents step(std::set<int> held = {}) {
        keys.held = std::move(held);
        std::streambuf* previous = std::cout.rdbuf(console.rdbuf());
        StepEvents events = game->step(reader.read(keys), stepSeconds);
        std::cout.rdbuf(previous);
        return events;
    }
    // Stands the capsule at `eye` for the coming step.
    void standAt(glm::vec3 eye) {
        btTransform at = game->physics->ghostObject->getWorldTransform();
        at.setOrigin(btVector3(eye.x, eye.y, eye.z));
        game->physics->ghostObject->setWorldTransform(at);
    }
    // One still step there (the eye follows the capsule a step late), then the view turned
    // towards `target`, as the next step will look.
    void standLookingAt(glm::vec3 eye, glm::vec3 target) {
        standAt(eye);
        step();
        standAt(eye);
        Camera& camera = game->camera;
        glm::vec3 towards = glm::normalize(target - camera.position);
        camera.horizontalAngle = std::atan2(towards.x, towards.z);
        camera.verticalAngle = std::asin(towards.y);
        camera.placeAt(camera.position);
    }
    std::vector<std::string> prompts() const { return game->view().guidance.prompts; }
    bool shows(const std::string& line) const {
        std::vector<std::string> shown = prompts();
        return std::find(shown.begin(), shown.end(), line) != shown.end();
    }
};

void inFreshScene(const std::function<void(Scene&)>& checks) {
    ASSERT_TRUE(ensureGlContext(1280, 768));
    Scene scene(buildLevel());
    checks(scene);
}

glm::vec3 originOf(btRigidBody* body) {
    btVector3 o = body->getWorldTransform().getOrigin();
    return glm::vec3(o.x(), o.y(), o.z());
}

glm::vec3 positionOf(const LoadedObject* object) {
    return glm::vec3(object->getModelMatrix()[3]);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "[" + line + "]";
    return text;
}

// Door 1's leaf runs along z from 6.25 to 7.75 at x = 4, its hinge (the body's origin) at z = 8.
// The eye looks along -x at the leaf 0.4 from the hinge's end, from as far as puts it `distance`
// from the origin.
glm::vec3 eyeBeforeDoorOne(float distance) {
    const float eyeHeight = 0.71f, offHinge = 0.4f;
    float across = std::sqrt(distance * distance - eyeHeight * eyeHeight - offHinge * offHinge);
    return glm::vec3(4.0f + across, eyeHeight, 8.0f - offHinge);
}

TEST(Guidance, EPicksTheDoorExactlyWhereItIsPromptedAndStepCloserShowsJustBeyondReach) {
    struct Case {
        float distance;
        const char* shown;
        bool picks;
    };
    const Case cases[] = {{1.9f, "[E  pick the door]", true},
                          {2.1f, "[step closer][towards its hinge, on your left]", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        inFreshScene([&c](Scene& scene) {
            btRigidBody* door = scene.game->physics->getDoorBodies()[0]->getRigidBody();
            glm::vec3 hinge = originOf(door);
            glm::vec3 eye = eyeBeforeDoorOne(c.distance);
            scene.standLookingAt(eye, glm::vec3(4.09f, eye.y, eye.z));
            float distance = distanceBetween(scene.game->camera.position, hinge);
            ASSERT_NEAR(distance, c.distance, 0.02f) << "the test stands the player where it means to";
            EXPECT_EQ(joined(scene.prompts()), c.shown);
            scene.step({GLFW_KEY_E});
            EXPECT_EQ(scene.game->doors[0].picked, c.picks);
            EXPECT_EQ(scene.game->lastReportedBodyId == firstDoorBodyId, c.picks);
            if (c.picks) {
                EXPECT_FALSE(scene.shows("E  pick the door")) << "a picked door is not picked again";
                EXPECT_TRUE(scene.shows("R  open the door"));
            }
        });
    }
}

TEST(Guidance, ROpensThePickedDoorExactlyWhenPromptedAndTheOpenDoorIsSaid) {
    inFreshScene([](Scene& scene) {
        glm::vec3 eye = eyeBeforeDoorOne(1.9f);
        glm::vec3 leaf(4.09f, eye.y, eye.z);
        scene.standLookingAt(eye, leaf);
        EXPECT_FALSE(scene.shows("R  open the door")) << "no door is picked yet";
        scene.step({GLFW_KEY_R});
        ASSERT_FALSE(scene.game->doors[0].opened) << "R acts on no door";

        scene.standLookingAt(eye, leaf);
        scene.step({GLFW_KEY_E});
        // Turned away from the door, R still opens the door E picked.
        scene.standLookingAt(eye, eye + glm::vec3(1, 0, 0));
        EXPECT_EQ(joined(scene.prompts()), "[R  open the door]");
        EXPECT_TRUE(scene.game->view().guidance.happened.empty());
        scene.standAt(eye);
        StepEvents events = scene.step({GLFW_KEY_R});
        ASSERT_TRUE(events.has(StepEventKind::DoorOpened));
        EXPECT_TRUE(scene.game->doors[0].opened);
        EXPECT_FALSE(scene.shows("R  open the door")) << "the open door is not opened again";
        EXPECT_EQ(joined(scene.game->view().guidance.happened), "[the door is open]");
        for (std::uint64_t i = 1; i < guidanceNewsSteps; ++i)
            scene.step();
        EXPECT_EQ(joined(scene.game->view().guidance.happened), "[the door is open]") << "for two seconds";
        scene.step();
        EXPECT_TRUE(scene.game->view().guidance.happened.empty()) << "and no longer";
    });
}

// Room 1's riddle cube, centred at (11.5, 0.8, 0.3), looked at from the north.
TEST(Guidance, EPicksTheCubeExactlyWhereItIsPromptedAndItsRiddleIsSaid) {
    struct Case {
        float away;
        const char* shown;
        bool picks;
    };
    const Case cases[] = {{1.5f, "E  pick the cube", true}, {2.3f, "step closer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        inFreshScene([&c](Scene& scene) {
            btRigidBody* cube = scene.game->physics->getRiddleCubeBodies()[0]->getRigidBody();
            glm::vec3 cubeAt = originOf(cube);
            scene.standLookingAt(cubeAt + glm::vec3(0, 0, c.away), originOf(cube));
            EXPECT_EQ(joined(scene.prompts()), std::string("[") + c.shown + "]");
            StepEvents events = scene.step({GLFW_KEY_E});
            EXPECT_EQ(scene.game->facts.riddleCubePicked[0], c.picks);
            EXPECT_EQ(events.has(StepEventKind::Click), c.picks);
            scene.step(); // the cube's riddle is revealed in the step after its pick
            EXPECT_EQ(joined(scene.game->view().guidance.happened), c.picks ? "[riddle revealed]" : "");
        });
    }
}

// Near the monkey, guidance says what K still lacks, by K's own check, until the monkey has told
// its riddle; K acts exactly where "K  ask the monkey" stands.
TEST(Guidance, KAsksTheMonkeyExactlyWherePromptedAndNearItSaysWhatIsMissing) {
    inFreshScene([](Scene& scene) {
        const glm::vec3 monkeyAt = positionOf(scene.game->level->monkey);
        struct Case {
            const char* name;
            glm::vec3 eye;
            float yaw;   // 90 degrees looks along +x
            float pitch; // degrees up
            const char* shown;
            bool asks;
            bool inRoomTwo = true;
        };
        const Case cases[] = {
            {"a step back, door 1 still closed", monkeyAt - glm::vec3(1.0f, 0, 0), 90.0f, 0.0f, "", false, false},
            {"a step back", monkeyAt - glm::vec3(1.0f, 0, 0), 90.0f, 0.0f, "[for K: step closer to the monkey]", false},
            {"close, looking away to the left", monkeyAt - glm::vec3(0.5f, 0, 0), 150.0f, 0.0f, "[for K: turn right]",
             false},
            {"close, looking away to the right", monkeyAt - glm::vec3(0.5f, 0, 0), 30.0f, 0.0f, "[for K: turn left]",
             false},
            {"close, looking up", monkeyAt - glm::vec3(0.5f, 0, 0), 90.0f, 45.0f, "[for K: look down]", false},
            {"far off", monkeyAt - glm::vec3(3.0f, 0, 0), 90.0f, 0.0f, "", false},
            {"close, looking along +x", monkeyAt - glm::vec3(0.5f, 0, 0), 90.0f, 0.0f, "[K  ask the monkey]", true},
            {"a step back, the riddle told", monkeyAt - glm::vec3(1.0f, 0, 0), 90.0f, 0.0f, "", false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene.game->doors[0].opened = c.inRoomTwo; // room 1 lies behind the monkey's wall
            scene.standAt(c.eye);
            scene.step();
            scene.standAt(c.eye);
            scene.game->camera.horizontalAngle = c.yaw * 3.14159265f / 180.0f;
            scene.game->camera.verticalAngle = c.pitch * 3.14159265f / 180.0f;
            scene.game->camera.placeAt(scene.game->camera.position);
            EXPECT_EQ(joined(scene.prompts()), c.shown);
            StepEvents events = scene.step({GLFW_KEY_K});
            EXPECT_EQ(events.has(StepEventKind::MonkeyReply), c.asks);
            scene.standAt(c.eye);
            scene.step(); // K let go
        }
    });
}

// In its room, a step short of the laptop says so; P acts exactly where its prompt stands.
TEST(Guidance, PSwitchesOnTheLaptopExactlyWherePromptedAndAStepShortSaysSo) {
    inFreshScene([](Scene& scene) {
        const glm::vec3 monitorAt = positionOf(scene.game->level->notebookMonitor);
        struct Case {
            const char* name;
            glm::vec3 eye;
            bool inItsRoom;
            const char* shown;
            bool switchesOn;
        };
        const Case cases[] = {
            {"a step away, from room 5", monitorAt + glm::vec3(0, 0, 1.2f), false, "", false},
            {"a step away", monitorAt + glm::vec3(0, 0, 1.2f), true, "[for P: step closer to the laptop]", false},
            {"far off", monitorAt + glm::vec3(0, 0, 3.0f), true, "", false},
            {"close", monitorAt + glm::vec3(0, 0, 0.6f), true, "[P  switch on the laptop]", true},
            {"close, already on", monitorAt + glm::vec3(0, 0, 0.6f), true, "", false},
            {"a step away, already on", monitorAt + glm::vec3(0, 0, 1.2f), true, "", false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (std::size_t door = 0; door < 5; ++door)
                scene.game->doors[door].opened = c.inItsRoom;
            scene.standLookingAt(c.eye, monitorAt);
            float distance = distanceBetween(scene.game->camera.position, monitorAt);
            bool wasOn = scene.game->facts.laptopOn;
            std::vector<std::string> laptopLines;
            for (const std::string& line : scene.prompts())
                if (line.find("laptop") != std::string::npos)
                    laptopLines.push_back(line);
            EXPECT_EQ(joined(laptopLines), c.shown) << distance;
            scene.standAt(c.eye);
            StepEvents events = scene.step({GLFW_KEY_P});
            EXPECT_EQ(events.has(StepEventKind::LaptopSwitchedOn), c.switchesOn) << distance;
            EXPECT_EQ(scene.game->facts.laptopOn && !wasOn, c.switchesOn);
        }
    });
}

TEST(Guidance, AStarSaysItsOwnBonusBesideTheCountdownForTwoSeconds) {
    inFreshScene([](Scene& scene) {
        scene.step();
        EXPECT_EQ(scene.game->view().guidance.besideCountdown, "");
        double budgetBefore = scene.game->rules.roomOneBudgetSeconds;
        scene.standAt(positionOf(scene.game->level->starObjects[0]));
        ASSERT_TRUE(scene.step().has(StepEventKind::StarCollected));
        double granted = scene.game->rules.roomOneBudgetSeconds - budgetBefore;
        EXPECT_EQ(granted, scene.game->starTimeBonus[0]);
        EXPECT_EQ(scene.game->view().guidance.besideCountdown, bonusText(granted));
        EXPECT_EQ(bonusText(granted), "+20 s");
        for (std::uint64_t i = 1; i < guidanceNewsSteps; ++i)
            scene.step();
        EXPECT_EQ(scene.game->view().guidance.besideCountdown, "+20 s");
        scene.step();
        EXPECT_EQ(scene.game->view().guidance.besideCountdown, "");
    });
}

TEST(Guidance, OffTellsTheRendererNothing) {
    inFreshScene([](Scene& scene) {
        scene.game->guidanceShown = false;
        glm::vec3 eye = eyeBeforeDoorOne(1.9f);
        scene.standLookingAt(eye, glm::vec3(4.09f, eye.y, eye.z));
        GuidanceLines lines = scene.game->view().guidance;
        EXPECT_FALSE(lines.shown);
        EXPECT_TRUE(lines.prompts.empty());
        scene.game->guidanceShown = true;
        EXPECT_EQ(joined(scene.prompts()), "[E  pick the door]") << "the same place says it with guidance on";
    });
}

// With captions on, what just happened is said once, among the captions, not under the crosshair.
TEST(GuidanceWithCaptions, SaysWhatHappenedOnceAmongTheCaptions) {
    FrameView view;
    view.guidance.shown = true;
    view.guidance.prompts = {"E  pick the door"};
    view.guidance.happened = {"riddle revealed", "the door is open"};
    view.captions = {"[riddle chime] (left)", "the door is open"};
    moveHappenedToCaptions(view);
    EXPECT_TRUE(view.guidance.happened.empty());
    EXPECT_EQ(view.captions,
              (std::vector<std::string>{"[riddle chime] (left)", "the door is open", "riddle revealed"}));
    EXPECT_EQ(view.guidance.prompts, std::vector<std::string>{"E  pick the door"}) << "the prompt stays";
}

} // namespace
