// The per-step behaviours on the real level: each test builds a new game of its own.
#include "app/scene_builder.h"
#include "game/behaviours.h"
#include "game/game.h"
#include "physics/physics_world.h"
#include "platform/scripted_platform.h"
#include "scene/level.h"
#include "tests/support/gl_context.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>
#include <map>
#include <set>

namespace {

// The behaviours take their step length as a double, while Bullet's stepSimulation below is given
// the float constant itself.
const double stepSeconds = double(fixedStepSeconds);

// Answers key queries from a set the test holds, and counts how often each key was asked.
class HeldKeys : public ScriptedPlatform {
  public:
    HeldKeys() : ScriptedPlatform({}) {}
    // A key's first query creates its counter at 0 and then raises it to 1, so the count is exact
    // from the start. Any number of keys can be down at once, and each stays down until the test
    // changes held.
    int keyState(int key) override {
        ++queries[key];
        return held.count(key) ? GLFW_PRESS : GLFW_RELEASE;
    }
    std::set<int> held;
    std::map<int, int> queries;
};

// A new game on the real level, with keys the test holds.
struct Scene {
    // Declared before game because the clock callback handed to Game keeps a reference to keys:
    // they must be built before the game and destroyed after it.
    HeldKeys keys;
    CommandReader reader;
    std::unique_ptr<Game> game;
    // These two refer to objects the game owns, so they have to follow game in the declaration
    // order, which is also the order of initialisation.
    Level& level;
    PhysicsWorld& world;

    explicit Scene(std::unique_ptr<Level> built)
        : game(makeGame(std::move(built), keys)), level(*game->level), world(*game->physics) {}

    static std::unique_ptr<Game> makeGame(std::unique_ptr<Level> built, HeldKeys& keys) {
        std::unique_ptr<PhysicsWorld> physics = buildPhysics(*built);
        return std::make_unique<Game>(std::move(built), std::move(physics), 1280, 768,
                                      [&keys] { return keys.tickMilliseconds(); });
    }
    // The command of this step, read from the held keys as the main loop reads it.
    PlayerCommand command() { return reader.read(keys); }
    void fixedStep() { game->step(command(), double(fixedStepSeconds)); }
    void placeCamera(const glm::vec3& position) { game->camera.position = position; }
};

// Builds the level and a game on it, and runs the checks.
void inFreshScene(const std::function<void(Scene&)>& checks) {
    // The context must exist before buildLevel, since loaded objects create their GPU buffers on
    // construction. A failed ASSERT returns only from the function it stands in: here the checks
    // are skipped, and inside a checks lambda the rest of that lambda is.
    ASSERT_TRUE(ensureGlContext(1280, 768));
    Scene scene(buildLevel());
    checks(scene);
}

// glm stores matrices by column, so index 3 is the translation.
glm::vec3 positionOf(const LoadedObject* object) {
    return glm::vec3(object->getModelMatrix()[3]);
}

// Reads the motion state, which is a different value from the body's own world transform. The
// tests below use the difference to tell which of the two a behaviour draws from.
btTransform motionStateTransform(btRigidBody* body) {
    btTransform transform;
    body->getMotionState()->getWorldTransform(transform);
    return transform;
}

// Places what the motion state reports without running a world step. The body's own world
// transform is not set here.
void setMotionStateTransform(btRigidBody* body, const btTransform& transform) {
    body->getMotionState()->setWorldTransform(transform);
}

// A turned and moved transform, so that matrix layout mistakes show.
btTransform tiltedTransform(const btVector3& origin) {
    // Turned 0.7 radians about an axis that lies along none of the coordinate axes, so no row or
    // column of the rotation matches that of an unturned object.
    return btTransform(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f), origin);
}

btVector3 toBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

// A drawn matrix agrees with a body's transform when it moves every point where the body does:
// points off every axis, so a transposed or mirrored rotation shows.
void expectDrawnWhereTheBodyIs(const glm::mat4& matrix, const btTransform& transform) {
    for (glm::vec3 local : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0.7f, 1.3f, -1.9f)}) {
        glm::vec3 drawn(matrix * glm::vec4(local, 1.0f));
        btVector3 body = transform * toBullet(local);
        EXPECT_NEAR(drawn.x, body.x(), 1e-4f) << local.x << "," << local.y << "," << local.z;
        EXPECT_NEAR(drawn.y, body.y(), 1e-4f) << local.x << "," << local.y << "," << local.z;
        EXPECT_NEAR(drawn.z, body.z(), 1e-4f) << local.x << "," << local.y << "," << local.z;
    }
    // The points above are cut down to three coordinates and lose w, so a wrong bottom row would
    // pass unnoticed without this check.
    EXPECT_EQ(glm::row(matrix, 3), glm::vec4(0, 0, 0, 1));
}

TEST(Stars, AreCollectedCloserThanHalfAUnit) {
    inFreshScene([](Scene& scene) {
        struct Case {
            glm::vec3 offset;
            bool collected;
        };
        const Case cases[] = {
            {{0, 0, 0}, true},     {{0.49f, 0, 0}, true}, {{0, 0, -0.499f}, true},
            {{0.5f, 0, 0}, false}, {{0, 0, 0.5f}, false}, {{0, 3, 0}, false},
        };
        const glm::vec3 star1At = positionOf(scene.level.stars[0]);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
            scene.game->facts.starCollected = {};
            scene.placeCamera(star1At + c.offset);
            updateStars(*scene.game, scene.command(), stepSeconds);
            EXPECT_EQ(scene.game->facts.starCollected[0], c.collected);
            EXPECT_EQ(positionOf(scene.level.stars[0]), star1At) << "spinning leaves the star in place";
            for (std::size_t i = 1; i < scene.level.starObjects.size(); ++i)
                EXPECT_FALSE(scene.game->facts.starCollected[i]);
        }
    });
}

// Every star and the can on the desk turn 1.5 degrees about their own vertical each step, in place,
// whether or not the star was collected.
TEST(Stars, AndTheRotatingCanTurnEveryStep) {
    inFreshScene([](Scene& scene) {
        scene.placeCamera(positionOf(scene.level.stars[0])); // star 1 collected: it keeps turning
        std::vector<LoadedObject*> turning(scene.level.starObjects.begin(), scene.level.starObjects.end());
        turning.push_back(scene.level.rotatingCan);
        const float stepTurn = 1.5f * 3.14159265f / 180.0f;
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(step);
            std::vector<glm::mat4> before;
            for (LoadedObject* object : turning)
                before.push_back(object->getModelMatrix());
            updateStars(*scene.game, scene.command(), stepSeconds);
            for (std::size_t i = 0; i < turning.size(); ++i) {
                SCOPED_TRACE(i);
                glm::mat4 expected = glm::rotate(before[i], stepTurn, glm::vec3(0, 1, 0));
                const glm::mat4 now = turning[i]->getModelMatrix();
                for (int column = 0; column < 4; ++column)
                    for (int row = 0; row < 4; ++row)
                        EXPECT_NEAR(now[column][row], expected[column][row], 1e-5f) << column << "," << row;
                float cosTurn = glm::dot(glm::normalize(glm::vec3(now[0])), glm::normalize(glm::vec3(before[i][0])));
                EXPECT_LT(cosTurn, std::cos(1.0f * 3.14159265f / 180.0f)) << "it really turned";
            }
        }
        EXPECT_TRUE(scene.game->facts.starCollected[0]);
    });
}

TEST(Stars, WalkedIntoIsGrantedByTheRoomRulesOfTheSameStep) {
    inFreshScene([](Scene& scene) {
        scene.game->start();
        scene.fixedStep();
        ASSERT_FALSE(scene.game->facts.starCollected[0]);
        btTransform atStar = scene.world.ghostObject->getWorldTransform();
        atStar.setOrigin(btVector3(8, 0.3f, 7.5f));
        scene.world.ghostObject->setWorldTransform(atStar);
        scene.fixedStep();
        EXPECT_TRUE(scene.game->facts.starCollected[0]);
        EXPECT_EQ(scene.game->rules.starBonusRoom, 1);
        EXPECT_EQ(scene.game->rules.roomOneBudgetSeconds, 80);
        EXPECT_FALSE(scene.game->rules.gameOver);
    });
}

// The events of a step name what happened in it and where, once: the star and its chime in
// the step it is walked into, the monkey's reply and room 2's riddle in the step K first acts at
// the monkey, a tapped K as much as a held one.
int countOf(const StepEvents& events, StepEventKind kind) {
    return int(std::count_if(events.happened.begin(), events.happened.end(),
                             [kind](const StepEvent& e) { return e.kind == kind; }));
}

const StepEvent* findEvent(const StepEvents& events, StepEventKind kind) {
    for (const StepEvent& e : events.happened)
        if (e.kind == kind)
            return &e;
    return nullptr;
}

void standPlayerAt(Scene& scene, const glm::vec3& eye) {
    btTransform at = scene.world.ghostObject->getWorldTransform();
    at.setOrigin(btVector3(eye.x, eye.y, eye.z));
    scene.world.ghostObject->setWorldTransform(at);
}

TEST(StepEvents, AStarIsCollectedInOneStepHeardWhereItStands) {
    inFreshScene([](Scene& scene) {
        scene.game->start();
        StepEvents first = scene.game->step(scene.command(), stepSeconds);
        EXPECT_EQ(countOf(first, StepEventKind::PlayBegan), 1);
        EXPECT_EQ(countOf(first, StepEventKind::StarCollected), 0);
        standPlayerAt(scene, {8, 0.3f, 7.5f});
        StepEvents walkedIn = scene.game->step(scene.command(), stepSeconds);
        ASSERT_EQ(countOf(walkedIn, StepEventKind::StarCollected), 1);
        const StepEvent* star = findEvent(walkedIn, StepEventKind::StarCollected);
        EXPECT_EQ(star->room, 1);
        EXPECT_EQ(star->where, positionOf(scene.level.stars[0]));
        EXPECT_EQ(countOf(walkedIn, StepEventKind::PlayBegan), 0) << "the room tone starts once";
        EXPECT_EQ(walkedIn.listener.position, scene.game->camera.position);
        StepEvents after = scene.game->step(scene.command(), stepSeconds);
        EXPECT_EQ(countOf(after, StepEventKind::StarCollected), 0) << "collected once";
        FrameView view = scene.game->view();
        EXPECT_TRUE(view.starCollected[0]) << "the renderer is told the star is gone";
        EXPECT_FALSE(view.starCollected[1]);
    });
}

TEST(StepEvents, TheMonkeyRepliesOnceEachTimeKBeginsToActAtIt) {
    inFreshScene([](Scene& scene) {
        scene.game->start();
        const glm::vec3 monkeyAt = positionOf(scene.level.monkey);
        // The eye follows the capsule one step late: one step to get there.
        standPlayerAt(scene, monkeyAt - glm::vec3(0.5f, 0, 0));
        scene.game->step(scene.command(), stepSeconds);
        auto stepAtMonkey = [&](bool kDown) {
            standPlayerAt(scene, monkeyAt - glm::vec3(0.5f, 0, 0));
            scene.game->camera.horizontalAngle = 1.5707964f; // along +X
            scene.game->camera.verticalAngle = 0.0f;
            scene.keys.held = kDown ? std::set<int>{GLFW_KEY_K} : std::set<int>{};
            StepEvents events = scene.game->step(scene.command(), stepSeconds);
            EXPECT_TRUE(playerAtMonkey(*scene.game)) << "the test stands the player at the monkey";
            return events;
        };
        struct Press {
            const char* name;
            bool kDown;
            int replies, riddles;
        };
        const Press presses[] = {
            {"no K", false, 0, 0},     {"K pressed", true, 1, 1}, {"K still held", true, 0, 0},
            {"K let go", false, 0, 0}, {"K again", true, 1, 0},
        };
        for (const Press& p : presses) {
            SCOPED_TRACE(p.name);
            StepEvents events = stepAtMonkey(p.kDown);
            EXPECT_EQ(countOf(events, StepEventKind::MonkeyReply), p.replies);
            EXPECT_EQ(countOf(events, StepEventKind::RiddleRevealed), p.riddles);
            if (const StepEvent* reply = findEvent(events, StepEventKind::MonkeyReply)) {
                EXPECT_EQ(reply->where, monkeyAt);
            }
            if (const StepEvent* riddle = findEvent(events, StepEventKind::RiddleRevealed)) {
                EXPECT_EQ(riddle->room, 2);
            }
        }
        FrameView view = scene.game->view();
        EXPECT_TRUE(view.riddleRevealed[1]) << "the renderer is told room 2's riddle shows";
        EXPECT_FALSE(view.riddleRevealed[0]);
        // Away from the monkey K does nothing.
        scene.keys.held.clear();
        scene.game->step(scene.command(), stepSeconds);
        standPlayerAt(scene, monkeyAt - glm::vec3(3.0f, 0, 0));
        scene.keys.held = {GLFW_KEY_K};
        EXPECT_EQ(countOf(scene.game->step(scene.command(), stepSeconds), StepEventKind::MonkeyReply), 0);
    });
}

TEST(Notebook, PressFromAfarIsUsedUpAndACloserPressSwitchesItOn) {
    inFreshScene([](Scene& scene) {
        HeldKeys& keys = scene.keys;
        const glm::vec3 monitorAt = positionOf(scene.level.notebookMonitor);
        // 0.72 - 0.8 is exact in floats: this camera stands exactly 0.8 from the monitor.
        const glm::vec3 atLimit = monitorAt - glm::vec3(0, 0.8f, 0);
        const glm::vec3 close = monitorAt + glm::vec3(0, 0, 0.5f);

        keys.held = {GLFW_KEY_P};
        scene.placeCamera(atLimit);
        updateStars(*scene.game, scene.command(), stepSeconds);
        EXPECT_FALSE(scene.game->facts.laptopOn);
        EXPECT_EQ(scene.level.notebookMonitor->getTexture(), scene.level.notebookTexture);
        EXPECT_EQ(keys.queries[GLFW_KEY_P], 1) << "the press was asked for, and so used up";

        keys.held.clear();
        scene.placeCamera(close);
        updateStars(*scene.game, scene.command(), stepSeconds);
        EXPECT_FALSE(scene.game->facts.laptopOn) << "coming closer alone does nothing";

        keys.held = {GLFW_KEY_P};
        updateStars(*scene.game, scene.command(), stepSeconds);
        EXPECT_TRUE(scene.game->facts.laptopOn);
        EXPECT_EQ(scene.level.notebookMonitor->getTexture(), scene.level.notebookOnTexture);

        scene.placeCamera(atLimit + glm::vec3(0, -5, 0));
        updateStars(*scene.game, scene.command(), stepSeconds); // P held on, from afar: it stays on
        EXPECT_TRUE(scene.game->facts.laptopOn);
        EXPECT_EQ(scene.level.notebookMonitor->getTexture(), scene.level.notebookOnTexture);
    });
}

TEST(MonkeyKey, RevealsRoomTwosRiddleOnlyLookingAlongPlusXFromClose) {
    inFreshScene([](Scene& scene) {
        HeldKeys& keys = scene.keys;
        auto degrees = [](float angle) {
            float radians = angle * 3.14159265f / 180.0f;
            return glm::vec3(std::cos(radians), 0, std::sin(radians));
        };
        const glm::vec3 monkeyAt = positionOf(scene.level.monkey);
        const glm::vec3 close = monkeyAt - glm::vec3(0.5f, 0, 0);
        // 1 - 0.8 is exact in floats: this camera stands exactly 0.8 from the scene.level.monkey.
        const glm::vec3 atLimit = monkeyAt - glm::vec3(0, 0.8f, 0);
        struct Case {
            const char* name;
            bool pressed;
            glm::vec3 view;
            glm::vec3 camera;
            bool reveals;
        };
        const Case cases[] = {
            {"along +X", true, {1, 0, 0}, close, true},
            {"28 degrees off +X", true, degrees(28), close, true},
            {"30 degrees off +X", true, degrees(30), close, false},
            {"along -X", true, {-1, 0, 0}, close, false},
            {"along +Z", true, {0, 0, 1}, close, false},
            {"0.8 from the monkey", true, {1, 0, 0}, atLimit, false},
            {"K not pressed", false, {1, 0, 0}, close, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene.game->facts.riddleRevealed[1] = false;
            scene.level.riddleWalls[1]->setTexture(scene.level.emptyWallTexture);
            keys.held = c.pressed ? std::set<int>{GLFW_KEY_K} : std::set<int>{};
            scene.game->camera.viewDirection = c.view;
            scene.placeCamera(c.camera);
            EXPECT_EQ(handleKeyK(*scene.game, scene.command()), c.reveals);
            EXPECT_EQ(scene.game->facts.riddleRevealed[1], c.reveals);
            EXPECT_EQ(scene.level.riddleWalls[1]->getTexture(), c.reveals ? scene.level.riddleWallTextures[1] : scene.level.emptyWallTexture);
        }
    });
}

TEST(RiddleCubes, FollowTheirBodiesAndOncePickedRevealTheirRoomsWall) {
    inFreshScene([](Scene& scene) {
        LoadedObject* walls[] = {scene.level.riddleWalls[0], scene.level.riddleWalls[1], scene.level.riddleWalls[2],
                                 scene.level.riddleWalls[3], scene.level.riddleWalls[4], scene.level.riddleWalls[5]};
        struct Case {
            int revealedWall; // index into walls, or -1
            Texture* wallTexture;
            Texture* cubeTexture;
        };
        const Case cases[] = {
            {0, scene.level.riddleWallTextures[0], scene.level.cubeRiddleTexture}, {-1, nullptr, scene.level.cubeRiddleTexture2},
            {2, scene.level.riddleWallTextures[2], scene.level.cubeRiddleTexture}, {3, scene.level.riddleWallTextures[3], scene.level.cubeRiddleTexture},
            {4, scene.level.riddleWallTextures[4], scene.level.cubeRiddleTexture}, {5, scene.level.riddleWallTextures[5], scene.level.cubeRiddleTexture},
        };
        std::vector<PhysicsBody*> records = scene.world.getRiddleCubeBodies();
        ASSERT_EQ(records.size(), 6u);
        for (std::size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            const Case& c = cases[i];
            scene.game->facts.riddleRevealed = {};
            for (LoadedObject* wall : walls)
                wall->setTexture(scene.level.emptyWallTexture);
            LoadedObject* cube = scene.level.riddleCubeObjects[i];
            btRigidBody* body = records[i]->getRigidBody();
            setMotionStateTransform(body, tiltedTransform(btVector3(1.5f, 2.5f, -3.5f + float(i))));

            updateRiddleCubes(*scene.game);
            glm::mat4 expected(1.0f);
            expected[3] = glm::vec4(1.5f, 2.5f, -3.5f + float(i), 1.0f);
            EXPECT_EQ(cube->getModelMatrix(), expected) << "a pure translation to the body's origin";
            EXPECT_EQ(cube->getTexture(), scene.level.cubeTexture);
            for (bool revealed : scene.game->facts.riddleRevealed)
                EXPECT_FALSE(revealed);

            scene.game->facts.riddleCubePicked[i] = true;
            updateRiddleCubes(*scene.game);
            EXPECT_EQ(cube->getTexture(), c.cubeTexture);
            for (int w = 0; w < 6; ++w) {
                SCOPED_TRACE(w);
                EXPECT_EQ(scene.game->facts.riddleRevealed[std::size_t(w)], w == c.revealedWall);
                EXPECT_EQ(walls[w]->getTexture(), w == c.revealedWall ? c.wallTexture : scene.level.emptyWallTexture);
            }
            scene.game->facts.riddleCubePicked[i] = false;
        }
    });
}

TEST(Props, BallTurnsAQuarterRadianPerStepAboutTheVertical) {
    inFreshScene([](Scene& scene) {
        std::vector<PhysicsBody*> props = scene.world.getPropBodies();
        ASSERT_EQ(props.size(), 3u);
        // Pins the ball to the first record, as the rest of the test turns only that body.
        ASSERT_EQ(props[0]->getId(), 22);
        btRigidBody* body = props[0]->getRigidBody();
        // Start tilted, so that a turn about the scene.level.ball's own axis would differ from one about +Y.
        const btQuaternion tilt(btVector3(1, 0, 0), 0.6f);
        const btVector3 origin = body->getWorldTransform().getOrigin();
        // Set on the body itself and not on its motion state, because the spin is applied to the
        // body's own transform.
        body->setWorldTransform(btTransform(tilt, origin));

        for (int steps = 1; steps <= 4; ++steps) {
            SCOPED_TRACE(steps);
            updateDynamicProps(*scene.game, stepSeconds);
            // The turn stands to the left of the tilt, which makes it a turn about the world's
            // vertical. After four steps it amounts to one radian.
            btQuaternion expected = btQuaternion(btVector3(0, 1, 0), 0.25f * steps) * tilt;
            btQuaternion turned = body->getWorldTransform().getRotation();
            // A quaternion and its negative are the same rotation, so the sign of the dot product
            // is dropped; 1 means equal.
            EXPECT_NEAR(std::abs(turned.dot(expected)), 1.0, 1e-6);
            EXPECT_EQ(body->getWorldTransform().getOrigin(), origin);
        }
        // The same radian multiplied on the other side, about the ball's tilted axis. Its dot
        // product with the right result is about 0.96, well below the bound, so the two orders
        // cannot be confused.
        btQuaternion aboutOwnAxis = tilt * btQuaternion(btVector3(0, 1, 0), 1.0f);
        EXPECT_LT(std::abs(body->getWorldTransform().getRotation().dot(aboutOwnAxis)), 0.999);
    });
}

TEST(Props, AreDrawnWhereTheirMotionStatesAre) {
    inFreshScene([](Scene& scene) {
        std::vector<PhysicsBody*> props = scene.world.getPropBodies();
        // Listed in the order of the prop records, since the loops below pair them by index.
        LoadedObject* objects[] = {scene.level.ball, scene.level.sodaCan, scene.level.vase};
        ASSERT_EQ(props.size(), 3u);
        for (std::size_t i = 0; i < props.size(); ++i)
            setMotionStateTransform(props[i]->getRigidBody(), tiltedTransform(btVector3(1, 2, float(i))));
        updateDynamicProps(*scene.game, stepSeconds);
        for (std::size_t i = 0; i < props.size(); ++i) {
            SCOPED_TRACE(i);
            // The motion state, not the body the scene.level.ball's spin just turned, is what is drawn.
            expectDrawnWhereTheBodyIs(objects[i]->getModelMatrix(), motionStateTransform(props[i]->getRigidBody()));
        }
    });
}

TEST(Doors, OpenFlagsAndDrawingMatricesFollowTheirRecords) {
    inFreshScene([](Scene& scene) {
        std::vector<DoorBody*> doors = scene.world.getDoorBodies();
        ASSERT_EQ(doors.size(), 6u);
        // The second row is the opposite of the first, so every door is seen both open and shut,
        // and a flag that is set but never cleared would be caught.
        const bool opened[][6] = {
            {true, false, true, false, false, true},
            {false, true, false, true, true, false},
        };
        for (const auto& flags : opened) {
            for (std::size_t i = 0; i < doors.size(); ++i) {
                scene.game->doors[i].standsOpen = flags[i];
                // Each door gets its own x, so a matrix taken from the wrong record does not
                // match.
                setMotionStateTransform(doors[i]->getRigidBody(), tiltedTransform(btVector3(float(i), 0, 2)));
            }
            updateDoors(*scene.game);
            // Taken after updateDoors, to check that the view carries the flags and matrices of
            // this update.
            FrameView view = scene.game->view();
            for (std::size_t i = 0; i < doors.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(view.doorOpen[i], flags[i]);
                EXPECT_EQ(doors[i]->transform, motionStateTransform(doors[i]->getRigidBody()));
                expectDrawnWhereTheBodyIs(doors[i]->getModelMatrix(), doors[i]->transform);
                EXPECT_EQ(view.doorMatrix[i], doors[i]->getModelMatrix());
            }
        }
    });
}

// The leaf's vertex farthest from the hinge, in the door's own coordinates.
glm::vec3 leafCorner(const LoadedObject* door) {
    // Height is left out, because the hinge is the vertical line x = z = 0. A door without
    // vertices gives the origin, which the caller's length check rejects.
    glm::vec3 farthest(0.0f);
    for (const glm::vec3& p : door->positions)
        if (p.x * p.x + p.z * p.z > farthest.x * farthest.x + farthest.z * farthest.z)
            farthest = p;
    return farthest;
}

// What collides and what is drawn are one leaf, after a tap of R and after a long press alike.
TEST(Doors, AreDrawnWhereTheirBodiesCollideAfterEveryTurn) {
    inFreshScene([](Scene& scene) {
        std::vector<DoorBody*> doors = scene.world.getDoorBodies();
        ASSERT_EQ(doors.size(), 6u);
        for (int turns : {1, 6}) {
            for (std::size_t i = 0; i < doors.size(); ++i) {
                SCOPED_TRACE("door " + std::to_string(i + 1) + " after " + std::to_string(turns) + " turns");
                // Puts the door back first, so that six turns means six from the start and not six
                // on top of the earlier one.
                scene.world.resetDoorBody(int(i));
                for (int turn = 0; turn < turns; ++turn)
                    scene.world.turnDoor(int(i));
                // As in a fixed step: the world step brings the turn into the motion state.
                scene.world.getDynamicsWorld()->stepSimulation(float(stepSeconds), 1, fixedStepSeconds);
                updateDoors(*scene.game);
                // The body's own transform, which is what collides, is compared with a matrix that
                // updateDoors takes from the motion state.
                btTransform body = doors[i]->getRigidBody()->getWorldTransform();
                glm::vec3 corner = leafCorner(scene.level.doorObjects[i]);
                // A point on the hinge hardly moves when the door turns and would agree even with
                // a wrong rotation; one at least half a unit away does not.
                ASSERT_GT(glm::length(glm::vec2(corner.x, corner.z)), 0.5f) << "a corner away from the hinge";
                glm::vec3 drawn(doors[i]->getModelMatrix() * glm::vec4(corner, 1.0f));
                btVector3 collides = body * toBullet(corner);
                EXPECT_LT(glm::distance(drawn, glm::vec3(collides.x(), collides.y(), collides.z())), 1e-3f);
                expectDrawnWhereTheBodyIs(doors[i]->getModelMatrix(), body);
            }
        }
    });
}

// Picked and turned with R, door 1 is drawn where its body went: at the body's origin and
// turned by as much as the body (the angle of a rotation and of its transpose agree).
TEST(Doors, ADoorTurnedByRIsDrawnWhereItsBodyStands) {
    inFreshScene([](Scene& scene) {
        scene.game->start();
        DoorBody* door = scene.world.getDoorBodies()[0];
        scene.world.resetDoorBody(0);
        // Marked as picked directly, so the test needs neither a key nor a camera aimed at the
        // door.
        scene.game->doors[0].picked = true;
        PlayerCommand pressR;
        pressR.open = true;
        scene.game->step(pressR, stepSeconds);
        // Two more steps with no key held: the door has to stay where the single press of R put
        // it.
        for (int step = 1; step < 3; ++step)
            scene.fixedStep();
        btTransform body = motionStateTransform(door->getRigidBody());
        float bodyTurn = float(body.getRotation().getAngle());
        // 1.2 radians is about 69 degrees. Without this check a door that never moved would pass
        // the comparison of drawing and body.
        ASSERT_GT(bodyTurn, 1.2f) << "R turned the body";
        glm::mat4 drawn = door->getModelMatrix();
        // The trace of a rotation matrix is 1 + 2 cos(angle), so a quarter turn has trace 1 and
        // gives acos(0). The clamp keeps rounding from pushing the value outside -1 to 1, where
        // acos returns NaN.
        float drawnTurn = std::acos(std::clamp((drawn[0][0] + drawn[1][1] + drawn[2][2] - 1.0f) / 2.0f, -1.0f, 1.0f));
        EXPECT_NEAR(drawnTurn, bodyTurn, 1e-3f);
        EXPECT_NEAR(drawn[3][0], body.getOrigin().x(), 1e-5f);
        EXPECT_NEAR(drawn[3][1], body.getOrigin().y(), 1e-5f);
        EXPECT_NEAR(drawn[3][2], body.getOrigin().z(), 1e-5f);
        EXPECT_TRUE(scene.game->doors[0].opened);
        EXPECT_TRUE(scene.game->view().doorOpen[0]);
    });
}

// E and R held together at door 1: the step picks the door (its one console line), stands it
// upright and turns it; held on, E says nothing more and R turns it further.
TEST(Doors, EAndRTogetherPickThenTurnTheDoorInOneStep) {
    inFreshScene([](Scene& scene) {
        scene.game->start();
        // The whole step is run, so the player is moved by way of the ghost object and the camera
        // only gets its angles.
        btTransform inFront = scene.world.ghostObject->getWorldTransform();
        inFront.setOrigin(btVector3(4.6f, 0.8f, 7.0f));
        scene.world.ghostObject->setWorldTransform(inFront);
        scene.game->camera.horizontalAngle = -3.14159265f / 2; // looking along -X at the door
        scene.game->camera.verticalAngle = 0;
        scene.keys.held = {GLFW_KEY_E, GLFW_KEY_R};
        std::ostringstream console;
        // Standard output is caught for both steps. Its own buffer must be put back before console
        // goes out of scope, so no ASSERT, which would return early, stands between here and the
        // restoring line.
        std::streambuf* previous = std::cout.rdbuf(console.rdbuf());
        scene.fixedStep();
        btRigidBody* body = scene.world.getDoorBodies()[0]->getRigidBody();
        float firstTurn = float(body->getWorldTransform().getRotation().getAngle());
        scene.fixedStep();
        float secondTurn = float(body->getWorldTransform().getRotation().getAngle());
        std::cout.rdbuf(previous);
        // The exact text after two steps with E held proves that the second one printed nothing.
        EXPECT_EQ(console.str(), "a door: 0\n");
        EXPECT_TRUE(scene.game->doors[0].picked);
        EXPECT_TRUE(scene.game->doors[0].opened);
        EXPECT_FALSE(scene.game->doors[1].opened);
        // The console line counts doors from 0, while pickedBodyId holds the id of the door's
        // body.
        EXPECT_EQ(scene.game->pickedBodyId, 8);
        EXPECT_NEAR(firstTurn * 180 / 3.14159265f, 90.0f, 1.0f);
        // The second step adds 45 degrees to the 90 of the first, so R held down keeps turning the
        // door.
        EXPECT_NEAR(secondTurn * 180 / 3.14159265f, 135.0f, 1.0f);
    });
}

TEST(Doors, OpeningDoorOneChangesTheRoomInTheSameStep) {
    inFreshScene([](Scene& scene) {
        scene.game->start();
        scene.fixedStep();
        // rfind with position 0 tests whether the text begins with the prefix; the seconds after
        // it are left open.
        ASSERT_EQ(scene.game->rules.hud.status.rfind("remaining time in Room1 ", 0), 0u) << scene.game->rules.hud.status;
        // Only the flag is set and the door itself is not turned, so the change of room depends on
        // opened alone. One step must bring it to the view and to the status line.
        scene.game->doors[0].opened = true;
        scene.fixedStep();
        EXPECT_TRUE(scene.game->view().doorOpen[0]);
        EXPECT_EQ(scene.game->rules.hud.status, "remaining time in Room2 50s ");
        EXPECT_EQ(scene.game->rules.roomsStarted, 1);
    });
}

} // namespace
