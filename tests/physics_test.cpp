// The physics world on small fixtures: shapes, records, door maths, picking, player and camera.
#include "game/camera.h"
#include "game/game.h"
#include "platform/platform.h"
#include "platform/player_command.h"
#include "physics/collision_shapes.h"
#include "physics/physics_world.h"
#include "tests/support/gl_context.h"
#include "tests/support/held_keys.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

using tovu::scene::LoadedObject;

namespace {

// Passed to stepSimulation both as the elapsed time and as the length of a substep, so a call with
// it advances the world by exactly one substep and leaves no remainder to interpolate. Distances
// in the walking tests can therefore be worked out by counting steps.
constexpr float dt = fixedStepSeconds;

struct CapturedOutput {
    std::ostringstream text;
    std::streambuf* previous;
    CapturedOutput() : previous(std::cout.rdbuf(text.rdbuf())) {}
    ~CapturedOutput() { std::cout.rdbuf(previous); }
};

// The id is stored in the user pointer itself, not behind it, so nothing is dereferenced. A null
// pointer reads as 0, the same value bodyAtCentre gives for no body.
int idOf(const btCollisionObject* object) {
    return int(reinterpret_cast<std::intptr_t>(object->getUserPointer()));
}

// Bullet derives the angle from the quaternion's w and gives no turning sense with it, so a test
// that cares about the direction has to look at the axis or the basis as well.
float turnDegrees(const btTransform& transform) {
    return float(transform.getRotation().getAngle()) * 180.0f / float(M_PI);
}

// A quad standing in the z = 0 plane, x from -w to w and y from 0 to h: two triangles of their own.
std::vector<glm::vec3> standingQuad(float w, float h) {
    return {{-w, 0, 0}, {w, 0, 0}, {w, h, 0}, {-w, 0, 0}, {w, h, 0}, {-w, h, 0}};
}

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(ensureGlContext(800, 600)); }

    // The positions stay local to the model and `at` goes into the model matrix alone, which lets
    // a test see whether a body was placed by that matrix. Indices simply count up, and the uvs
    // and normals are zeros of matching length. The fixture owns the object; the returned pointer
    // stays valid as the list grows, because the list holds pointers.
    LoadedObject* makeObject(const std::vector<glm::vec3>& positions, const glm::vec3& at) {
        std::vector<unsigned short> indices(positions.size());
        for (std::size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<unsigned short>(i);
        objects.emplace_back(new LoadedObject(glm::translate(glm::mat4(1.0f), at), nullptr, indices,
                                              positions, std::vector<glm::vec2>(positions.size()),
                                              std::vector<glm::vec3>(positions.size())));
        return objects.back().get();
    }

    // A second call destroys the world made before it, so references and body pointers taken from
    // the earlier one must not be used afterwards.
    PhysicsWorld& newWorld() {
        world = std::make_unique<PhysicsWorld>();
        world->initPhysics();
        return *world;
    }

    // Camera at `eye` looking at `target`, as a step would leave it.
    void aim(const glm::vec3& eye, const glm::vec3& target) {
        // Size and projection have to agree with the 800 x 600 that bodyAtCentre passes on: the
        // 4:3 aspect is that window's. The near plane at 0.1 is also where picking rays start.
        camera.windowWidth = 800;
        camera.windowHeight = 600;
        camera.position = eye;
        camera.viewMatrix = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
        camera.projectionMatrix = glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f);
    }

    // The body the screen centre shows within reach, as E asks for it; 0 for none.
    int bodyAtCentre() const {
        return world->bodyAtCentre(camera.viewMatrix, camera.projectionMatrix, camera.position, 800, 600);
    }

    // The player's part of a game step: the command from the held keys, the turn, the walk, then
    // the world's step.
    void moveCamera(PhysicsWorld& on) {
        PlayerCommand command = reader.read(input);
        camera.turn(command.lookX, command.lookY);
        camera.placeAt(on.movePlayer(command.walk, command.jump, camera.horizontalAngle, dt));
    }
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            moveCamera(*world);
            world->getDynamicsWorld()->stepSimulation(dt, 1, dt);
        }
    }

    // Read straight from the ghost object, so it shows where the last simulation step left the
    // capsule, whatever the camera holds.
    glm::vec3 playerPosition() const {
        const btVector3& p = world->ghostObject->getWorldTransform().getOrigin();
        return glm::vec3(p.x(), p.y(), p.z());
    }

    HeldKeys input; // an 800 x 600 window
    CommandReader reader;
    Camera camera;
    std::vector<std::unique_ptr<LoadedObject>> objects;
    std::unique_ptr<PhysicsWorld> world;
};

// --- Collision shapes and records -------------------------------------------------------------

TEST_F(PhysicsTest, TriangleMeshTakesPositionsThreeAtATime) {
    // The expected count is the number of positions divided by three, rounded down: 5 positions
    // give one triangle and two left over, 8 give two. Below three there is nothing to build,
    // which the table marks with -1.
    struct Case {
        std::size_t positions;
        int triangles; // -1: no whole triangle, an empty shape
    };
    for (Case c :
         {Case{0, -1}, Case{2, -1}, Case{3, 1}, Case{4, 1}, Case{5, 1}, Case{6, 2}, Case{8, 2}, Case{9, 3}}) {
        std::vector<glm::vec3> positions;
        // The remainders bend the row of points, so that no three consecutive ones lie on a line:
        // the first triangle is (0,0,0), (1,1,1), (2,0,2).
        for (std::size_t i = 0; i < c.positions; ++i)
            positions.emplace_back(float(i), float(i % 2), float(i % 3));
        btCollisionShape* shape = makeObjectShape(makeObject(positions, glm::vec3(0)));
        if (c.triangles < 0) {
            EXPECT_EQ(shape->getShapeType(), EMPTY_SHAPE_PROXYTYPE) << c.positions;
        } else {
            // This has to stop the test on a mismatch, since the static casts below do not check
            // what kind of shape they are given.
            ASSERT_EQ(shape->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE) << c.positions;
            auto* mesh =
                static_cast<btTriangleMesh*>(static_cast<btBvhTriangleMeshShape*>(shape)->getMeshInterface());
            EXPECT_EQ(mesh->getNumTriangles(), c.triangles) << c.positions;
        }
        releaseShape(shape);
    }
}

TEST_F(PhysicsTest, TriangleMeshIgnoresSharedIndices) {
    // Four positions shared by two indexed triangles: only consecutive positions make triangles.
    LoadedObject* quad = makeObject({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, glm::vec3(0));
    // Read through these indices the quad would give two triangles. Taken three at a time, its
    // four positions give one, with the fourth left over.
    quad->indices = {0, 1, 2, 0, 2, 3};
    btBvhTriangleMeshShape* shape = makeTriangleMeshShape(quad);
    EXPECT_EQ(static_cast<btTriangleMesh*>(shape->getMeshInterface())->getNumTriangles(), 1);
    releaseShape(shape);
}

TEST_F(PhysicsTest, RecordsHaveTheirMassInertiaAndIds) {
    PhysicsBody box(glm::vec3(1, 2, 3), 14, glm::vec3(0.35f));
    EXPECT_FLOAT_EQ(box.getRigidBody()->getInvMass(), 1.0f);
    EXPECT_EQ(box.getRigidBody()->getInvInertiaDiagLocal(), btVector3(0, 0, 0));
    EXPECT_EQ(box.getRigidBody()->getWorldTransform().getOrigin(), btVector3(1, 2, 3));
    EXPECT_EQ(idOf(box.getRigidBody()), 14);
    EXPECT_EQ(box.getId(), 14);

    PhysicsBody wall(makeObject(standingQuad(1, 2), glm::vec3(0)), glm::vec3(0, 0, 4), 18);
    EXPECT_TRUE(wall.getRigidBody()->isStaticObject());
    EXPECT_EQ(idOf(wall.getRigidBody()), 18);
    EXPECT_EQ(wall.getRigidBody()->getWorldTransform().getOrigin(), btVector3(0, 0, 4));

    PhysicsBody ground;
    EXPECT_TRUE(ground.getRigidBody()->isStaticObject());
    EXPECT_EQ(idOf(ground.getRigidBody()), 5);
    EXPECT_EQ(static_cast<btBoxShape*>(ground.shape)->getHalfExtentsWithMargin(), btVector3(50, 0, 50));

    DoorBody door(makeObject(standingQuad(1, 2), glm::vec3(0)), glm::vec3(4, 0, 8), 8);
    EXPECT_EQ(door.getRigidBody()->getCollisionFlags(), int(btCollisionObject::CF_KINEMATIC_OBJECT));
    EXPECT_FLOAT_EQ(door.getRigidBody()->getInvMass(), 1.0f);
    EXPECT_EQ(door.transform.getOrigin(), btVector3(4, 0, 8));
    EXPECT_EQ(idOf(door.getRigidBody()), 8);
    EXPECT_EQ(door.getModelMatrix(), glm::mat4(1.0f));
    for (btRigidBody* body :
         {box.getRigidBody(), wall.getRigidBody(), ground.getRigidBody(), door.getRigidBody()}) {
        delete body->getMotionState();
        delete body;
    }
}

// --- Door maths -------------------------------------------------------------------------------

TEST_F(PhysicsTest, DoorTurnsByTheSumQuaternion) {
    // Each call lands halfway between the present angle and the angle asked for. 3.14152 radians
    // is 179.996 degrees, so from 0 the door goes to 89.998, then (90 + 180) / 2 = 135, then
    // 157.5, then 168.75. Repeated calls approach a half turn without passing it, and the origin
    // stays put throughout.
    DoorBody door(makeObject(standingQuad(1, 2), glm::vec3(0)), glm::vec3(4, 0, 8), 8);
    struct Turn {
        float degrees;
        float tolerance;
    };
    for (Turn expected :
         {Turn{89.998f, 0.0005f}, Turn{135.0f, 0.01f}, Turn{157.5f, 0.01f}, Turn{168.75f, 0.01f}}) {
        door.rotate(0, 1, 0, 3.14152f);
        const btTransform& turned = door.getRigidBody()->getWorldTransform();
        EXPECT_NEAR(turnDegrees(turned), expected.degrees, expected.tolerance);
        btVector3 axis = turned.getRotation().getAxis();
        EXPECT_NEAR(axis.y(), 1.0f, 1e-4f);
        EXPECT_EQ(turned.getOrigin(), btVector3(4, 0, 8));
        EXPECT_EQ(door.transform.getOrigin(), btVector3(4, 0, 8));
    }
    delete door.getRigidBody()->getMotionState();
    delete door.getRigidBody();
}

TEST_F(PhysicsTest, DoorModelMatrixTurnsTheWayItsBodyTurns) {
    DoorBody door(makeObject(standingQuad(1, 2), glm::vec3(0)), glm::vec3(-4, 0, -4), 10);
    door.rotate(0, 1, 0, 3.14152f);
    // The body's pose is copied into the record by hand before the matrix is rebuilt, as the
    // expected values below are read from that same transform.
    door.transform = door.getRigidBody()->getWorldTransform();
    door.updateModelMatrix();
    glm::mat4 model = door.getModelMatrix();
    const btMatrix3x3& basis = door.transform.getBasis();
    for (int column = 0; column < 3; ++column) {
        // glm is indexed by column first and Bullet by row first, hence the swapped subscripts. A
        // transposed copy would be the inverse rotation and turn the drawn door the opposite way
        // from its body.
        for (int row = 0; row < 3; ++row)
            EXPECT_FLOAT_EQ(model[column][row], float(basis[row][column])) << column << "," << row;
        EXPECT_EQ(model[column][3], 0.0f);
    }
    EXPECT_EQ(model[3], glm::vec4(-4, 0, -4, 1));
    // A quarter turn about +y maps x to -z, in the picture as in the world.
    EXPECT_NEAR(model[0].z, -1.0f, 1e-4f);
    delete door.getRigidBody()->getMotionState();
    delete door.getRigidBody();
}

// --- World registration and teardown ----------------------------------------------------------

TEST_F(PhysicsTest, AddingBodiesSetsMaterialsListsAndActivation) {
    // One quad serves for every mesh, standing away from the origin at (2, 0, 3), so the origin
    // column below tells which bodies follow their object's matrix. The flag on addBoxBody picks
    // the list: true for riddle cubes, false for props.
    PhysicsWorld& w = newWorld();
    LoadedObject* quad = makeObject(standingQuad(1, 2), glm::vec3(2, 0, 3));
    w.addWallMesh(quad);
    w.addFloorMesh(quad);
    w.addCeilingMesh(quad);
    w.addGroundPlane();
    w.addDecorationMesh(quad);
    w.addBoxBody(quad, 6, glm::vec3(0.35f), true);
    w.addBoxBody(quad, 22, glm::vec3(0.35f), false);
    w.addDoorBody(quad, 8);

    struct Expected {
        int id;
        float friction;
        float restitution;
        btVector3 origin;
    };
    const btVector3 atObject(2, 0, 3), atOrigin(0, 0, 0);
    // Rows are id, friction, restitution and origin, in the order of the add calls above, which is
    // also the order of rigidBodies. Wall, floor and ceiling sit at the world origin despite the
    // object's offset; the decoration, the boxes and the door stand where their object does.
    const std::vector<Expected> expected = {
        {1, 100, 0.3f, atOrigin}, {2, 100, 0, atOrigin}, {3, 100, 0.3f, atOrigin}, {5, 100, 0, atOrigin},
        {18, 1000, 10, atObject}, {6, 100, 0, atObject}, {22, 100, 0, atObject},   {8, 100, 0.3f, atObject},
    };
    ASSERT_EQ(w.rigidBodies.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        btRigidBody* body = w.rigidBodies[i];
        EXPECT_EQ(idOf(body), expected[i].id) << i;
        EXPECT_FLOAT_EQ(body->getFriction(), expected[i].friction) << i;
        EXPECT_FLOAT_EQ(body->getRestitution(), expected[i].restitution) << i;
        EXPECT_EQ(body->getWorldTransform().getOrigin(), expected[i].origin) << i;
        // Bullet would otherwise put a body that rests for a while to sleep and stop simulating
        // it.
        EXPECT_EQ(body->getActivationState(), DISABLE_DEACTIVATION) << i;
        EXPECT_TRUE(body->isInWorld()) << i;
    }
    ASSERT_EQ(w.getRiddleCubeBodies().size(), 1u);
    EXPECT_EQ(w.getRiddleCubeBodies()[0]->getId(), 6);
    ASSERT_EQ(w.getPropBodies().size(), 1u);
    EXPECT_EQ(w.getPropBodies()[0]->getId(), 22);
    ASSERT_EQ(w.getDoorBodies().size(), 1u);
    EXPECT_EQ(w.getDoorBodies()[0]->getId(), 8);
    EXPECT_TRUE(w.rigidBodies[7]->isKinematicObject());
}

// The door and the cube appear both in rigidBodies and in a list of their own, so a teardown that
// freed bodies list by list would delete them twice.
TEST_F(PhysicsTest, TeardownReleasesEachBodyOnce) {
    PhysicsWorld& w = newWorld();
    LoadedObject* quad = makeObject(standingQuad(1, 2), glm::vec3(0));
    w.addGroundPlane();
    w.addDoorBody(quad, 8);
    w.addBoxBody(quad, 6, glm::vec3(0.35f), true);
    w.setupPlayer(glm::vec3(6, 0.8f, 2));
    // Three bodies and the player's ghost, which is a collision object in the world without being
    // a rigid body.
    EXPECT_EQ(w.getDynamicsWorld()->getNumCollisionObjects(), 4);
    w.teardown();
    EXPECT_TRUE(w.rigidBodies.empty() && w.doorBodies.empty() && w.riddleCubeBodies.empty() &&
                w.propBodies.empty());
    EXPECT_EQ(w.getDynamicsWorld(), nullptr);
    w.teardown(); // and the destructor a third time
}

// Far more bodies touching than the world's contact pools hold: the contacts past the pools'
// end still hold every box up, each resting on the ground rather than sinking through it.
TEST_F(PhysicsTest, MoreContactsThanThePoolsHoldStillStand) {
    PhysicsWorld& w = newWorld();
    w.addGroundPlane();
    btDiscreteDynamicsWorld* dynamics = w.getDynamicsWorld();
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia(0, 0, 0);
    box.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 30; ++column) {
            btTransform start(btQuaternion::getIdentity(), btVector3(-30.0f + 2 * column, 0.6f, -20.0f + 2 * row));
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
            info.m_startWorldTransform = start;
            boxes.push_back(std::make_unique<btRigidBody>(info));
            dynamics->addRigidBody(boxes.back().get());
        }
    for (int step = 0; step < 120; ++step)
        dynamics->stepSimulation(1.0f / 60.0f, 0);
    EXPECT_GT(dynamics->getDispatcher()->getNumManifolds(), 512);
    for (const auto& body : boxes) {
        const btVector3& at = body->getWorldTransform().getOrigin();
        EXPECT_NEAR(at.y(), 0.5f, 0.05f) << at.x() << ", " << at.z();
    }
    for (const auto& body : boxes)
        dynamics->removeRigidBody(body.get());
}

TEST_F(PhysicsTest, EmptyObjectsStillGetBodies) {
    // A model that failed to load leaves an object without positions; the level must still stand.
    PhysicsWorld& w = newWorld();
    LoadedObject* empty = makeObject({}, glm::vec3(1, 0, 1));
    w.addWallMesh(empty);
    w.addDecorationMesh(empty);
    w.addDoorBody(empty, 8);
    w.getDynamicsWorld()->stepSimulation(dt, 1, dt);
    aim(glm::vec3(1, 0.8f, 2), glm::vec3(1, 0.8f, 0));
    EXPECT_EQ(bodyAtCentre(), 0);
    // Standing a door upright must also work when its shape is empty, and it must not add or drop
    // a body: the count below is still three.
    w.resetDoorBody(0);
    EXPECT_EQ(w.rigidBodies.size(), 3u);
}

// --- Picking ----------------------------------------------------------------------------------

// A door at z = 0.5 straight ahead of a camera at (0, 0.8, 2), a riddle cube to the left, a
// decoration to the right, a second decoration next to it and a door far behind the first.
class PickingTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        PhysicsWorld& w = newWorld();
        w.addDoorBody(makeObject(standingQuad(0.5f, 2), glm::vec3(0, 0, 0.5f)), 8);
        w.addDoorBody(makeObject(standingQuad(0.5f, 2), glm::vec3(3, 0, -3)), 9);
        // The cube needs no model positions because its size comes from the half extents. It is
        // centred at y = 0.8, level with the eye.
        w.addBoxBody(makeObject({}, glm::vec3(-1.5f, 0.8f, 1)), 6, glm::vec3(0.35f), true);
        w.addDecorationMesh(makeObject(standingQuad(0.4f, 2), glm::vec3(1.5f, 0, 1)));
        w.addDecorationMesh(makeObject(standingQuad(0.4f, 2), glm::vec3(2.5f, 0, 1)));
        // Zero elapsed time matters here: this world has no ground, so a real step would let the
        // cube begin to fall.
        w.getDynamicsWorld()->stepSimulation(0, 0); // bounding boxes for the ray
        w.getDynamicsWorld()->updateAabbs();
    }
    const glm::vec3 eye{0, 0.8f, 2};

    // What E, aimed at `target`, finds: a door is then stood upright, ready for R, as the game does.
    int pickAt(const glm::vec3& target) {
        // More than a query: finding a door also resets it, which makes it dynamic and undoes any
        // turn. Tests that want the id alone call aim and bodyAtCentre. The value returned is the
        // body's id, not its place in a list.
        aim(eye, target);
        int id = bodyAtCentre();
        int door = world->findDoorIndex(id);
        if (door != -1)
            world->resetDoorBody(door);
        return id;
    }
};

TEST_F(PickingTest, RayFromTheScreenCentreFollowsTheView) {
    aim(eye, glm::vec3(0, 0.8f, 0));
    glm::vec3 origin, direction;
    // Pixel (400, 300) is the middle of an 800 x 600 window, so the ray runs along the view axis.
    // It starts on the near plane, 0.1 ahead of the eye: 2 - 0.1 = 1.9.
    world->screenPosToWorldRay(400, 300, 800, 600, camera.viewMatrix, camera.projectionMatrix, origin, direction);
    EXPECT_NEAR(glm::distance(origin, glm::vec3(0, 0.8f, 1.9f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(direction, glm::vec3(0, 0, -1)), 0.0f, 1e-4f);
}

TEST_F(PickingTest, DoorWithinReachIsFoundAndStoodUpright) {
    EXPECT_EQ(pickAt(glm::vec3(0, 0.8f, 0)), 8);
    EXPECT_EQ(world->findDoorIndex(8), 0);
    // Held across the reset and both turns: the door keeps the same body, whose flags and
    // transform change.
    btRigidBody* body = world->doorBodies[0]->getRigidBody();
    EXPECT_EQ(body->getCollisionFlags(), 0); // dynamic now, no longer kinematic
    EXPECT_FLOAT_EQ(body->getInvMass(), 1.0f);
    EXPECT_TRUE(body->isInWorld());
    EXPECT_EQ(body->getWorldTransform().getOrigin(), btVector3(0, 0, 0.5f));
    EXPECT_FALSE(world->doorMovedFromRest(0));

    world->turnDoor(0);
    EXPECT_NEAR(turnDegrees(body->getWorldTransform()), 89.998f, 0.001f);
    EXPECT_TRUE(world->doorMovedFromRest(0));
    world->turnDoor(0); // R held: it turns further
    EXPECT_NEAR(turnDegrees(body->getWorldTransform()), 135.0f, 0.01f);
}

TEST_F(PickingTest, ADoorTurnedOpenIsStoodUprightAgainByE) {
    EXPECT_EQ(pickAt(glm::vec3(0, 0.8f, 0)), 8);
    world->turnDoor(0);
    btRigidBody* body = world->doorBodies[0]->getRigidBody();
    ASSERT_NEAR(turnDegrees(body->getWorldTransform()), 89.998f, 0.001f);
    EXPECT_EQ(pickAt(glm::vec3(1.5f, 0.8f, 1)), 18); // something else in between
    // turnDoor moved the body without a simulation step. The ray looks for candidates by bounding
    // box, so the boxes are refreshed to cover the panel's new place.
    world->getDynamicsWorld()->updateAabbs();

    // The turned panel now stands across x = 0 from z = 0 to 1: picked from the side.
    aim(glm::vec3(1.5f, 0.8f, 0.5f), glm::vec3(0, 0.8f, 0.5f));
    ASSERT_EQ(bodyAtCentre(), 8);
    world->resetDoorBody(0);
    EXPECT_NEAR(turnDegrees(body->getWorldTransform()), 0.0f, 0.01f) << "upright again";
    EXPECT_EQ(body->getWorldTransform().getOrigin(), btVector3(0, 0, 0.5f));
    EXPECT_TRUE(body->isInWorld());
    EXPECT_FALSE(world->doorMovedFromRest(0));
}

TEST_F(PickingTest, RiddleCubeIsFoundByItsId) {
    EXPECT_EQ(pickAt(glm::vec3(-1.5f, 0.8f, 1)), 6);
    EXPECT_EQ(world->findRiddleCubeIndex(6), 0);
    EXPECT_EQ(world->findDoorIndex(6), -1);
    // A door that E had found would have lost its kinematic flag, so the flag shows whether one
    // was reset by mistake.
    EXPECT_TRUE(world->doorBodies[0]->getRigidBody()->isKinematicObject()) << "no door was touched";
}

// The shared id tells a caller that a decoration was hit but not which one, and it belongs neither
// to a door nor to a riddle cube, so both lookups give -1.
TEST_F(PickingTest, DecorationsShareOneId) {
    EXPECT_EQ(pickAt(glm::vec3(1.5f, 0.8f, 1)), 18);
    EXPECT_EQ(pickAt(glm::vec3(2.5f, 0.8f, 1)), 18);
    EXPECT_EQ(world->findDoorIndex(18), -1);
    EXPECT_EQ(world->findRiddleCubeIndex(18), -1);
}

TEST_F(PickingTest, OutOfReachAndMissesFindNothing) {
    EXPECT_EQ(pickAt(glm::vec3(3, 0.8f, -3)), 0); // the far door: origin 5.9 away
    // The target is 0.1 off the vertical on purpose. Looking exactly along the up vector would
    // leave lookAt without a sideways axis and fill the view matrix with invalid numbers.
    EXPECT_EQ(pickAt(glm::vec3(0, 10, 2.1f)), 0); // straight up into nothing
    EXPECT_TRUE(world->doorBodies[1]->getRigidBody()->isKinematicObject());
}

// --- Player and camera ------------------------------------------------------------------------

class PlayerTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        newWorld().addGroundPlane();
        world->setupPlayer(start);
        camera.windowWidth = 800;
        camera.windowHeight = 600;
    }
    // Ninety steps without keys, one and a half seconds, let the capsule drop from its start at
    // 0.8 to its resting height near 0.71 and come to rest before a test measures anything.
    void settle() {
        input.down.clear();
        step(90);
    }
    const glm::vec3 start{6, 0.8f, 2};
};

TEST_F(PlayerTest, SetupPlacesAnUprightCapsuleAndANewCameraLooksAlongMinusZ) {
    EXPECT_EQ(world->playerPosition(), start);
    Camera fresh;
    EXPECT_EQ(fresh.viewMatrix, glm::mat4(1.0f));
    EXPECT_EQ(fresh.projectionMatrix, glm::mat4(1.0f));
    EXPECT_EQ(fresh.viewDirection, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(fresh.horizontalAngle, 3.14f);

    btPairCachingGhostObject* ghost = world->ghostObject;
    // Bullet 3.24's controller turns the ghost on its side; setupPlayer must stand it up again.
    EXPECT_EQ(ghost->getWorldTransform().getBasis(), btMatrix3x3::getIdentity());
    EXPECT_EQ(ghost->getWorldTransform().getOrigin(), btVector3(6, 0.8f, 2));
    EXPECT_EQ(ghost->getCollisionFlags(), 57);
    EXPECT_FLOAT_EQ(ghost->getFriction(), 1.0f);
    // With no id on the ghost, reading it like a body gives 0, the value that means nothing was
    // found.
    EXPECT_EQ(ghost->getUserPointer(), nullptr);
    EXPECT_EQ(ghost->getBroadphaseHandle()->m_collisionFilterGroup, 32);
    EXPECT_EQ(ghost->getBroadphaseHandle()->m_collisionFilterMask, 3);
    EXPECT_EQ(ghost->getActivationState(), DISABLE_DEACTIVATION);
    EXPECT_FLOAT_EQ(world->characterController->getStepHeight(), 1.0f);
}

TEST_F(PlayerTest, FirstUpdateGivesTheStartViewAndProjection) {
    camera.placeAt(world->playerPosition());
    // The start angle is 3.14, slightly less than pi, so the view is not exactly along -z:
    // sin(3.14) is about 0.0016.
    EXPECT_NEAR(camera.viewDirection.x, 0.0016f, 1e-4f);
    EXPECT_NEAR(camera.viewDirection.z, -1.0f, 1e-5f);
    EXPECT_EQ(camera.position, start);
    glm::mat4 p = camera.projectionMatrix;
    float t = std::tan(45.0f * 0.017453292f * 0.5f);
    EXPECT_NEAR(p[0][0], 1.0f / (t * 1.3333334f), 1e-5f);
    EXPECT_NEAR(p[1][1], 1.0f / t, 1e-5f);
    // Depth terms for near 0.1 and far 100: -(100.1 / 99.9) = -1.002002 here, and -(2 * 100 * 0.1)
    // / 99.9 = -0.2002002 in the last column.
    EXPECT_NEAR(p[2][2], -1.002002f, 1e-6f);
    EXPECT_EQ(p[2][3], -1.0f);
    EXPECT_NEAR(p[3][2], -0.2002002f, 1e-6f);
    EXPECT_EQ(p[0][1] + p[0][2] + p[1][0] + p[2][0] + p[3][3], 0.0f);
    // The view maps the eye to the origin and a point ahead onto the -z axis.
    glm::vec4 ahead = camera.viewMatrix * glm::vec4(start + camera.viewDirection, 1.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.z, -1.0f, 1e-5f);
}

TEST_F(PlayerTest, CursorOffsetsTurnTheViewAndAreRecentred) {
    struct Case {
        double dx, dy;
        float yawChange, pitchChange;
    };
    // A pixel is worth 0.005 radians and both axes are reversed: 10 pixels right give a yaw of
    // -0.05, 30 pixels up a pitch of +0.15. Angles carry over from case to case, so the changes
    // are measured from values read at the start of each one.
    for (Case c : {Case{0, 0, 0, 0}, Case{10, 0, -0.05f, 0}, Case{-20, 0, 0.1f, 0}, Case{0, -30, 0, 0.15f},
                   Case{0, 8, 0, -0.04f}}) {
        float yaw = camera.horizontalAngle, pitch = camera.verticalAngle;
        input.cursorX = 400 + c.dx;
        input.cursorY = 300 + c.dy;
        moveCamera(*world);
        EXPECT_NEAR(camera.horizontalAngle - yaw, c.yawChange, 1e-5f) << c.dx << "," << c.dy;
        EXPECT_NEAR(camera.verticalAngle - pitch, c.pitchChange, 1e-5f) << c.dx << "," << c.dy;
        // The cursor must be back in the middle of the window, or the same offset would turn the
        // view again on the next step.
        EXPECT_EQ(input.cursorX, 400);
        EXPECT_EQ(input.cursorY, 300);
        float a = camera.horizontalAngle, v = camera.verticalAngle;
        glm::vec3 expected(std::cos(v) * std::sin(a), std::sin(v), std::cos(v) * std::cos(a));
        EXPECT_NEAR(glm::distance(camera.viewDirection, expected), 0.0f, 1e-6f);
    }
}

TEST_F(PlayerTest, StandsOnTheGroundAndWalksAtItsSpeed) {
    settle();
    glm::vec3 before = playerPosition();
    EXPECT_NEAR(before.y, 0.71f, 0.05f);
    input.down = {GLFW_KEY_W};
    step(120);
    glm::vec3 moved = playerPosition() - before;
    // The settle steps left the capsule turned to the view already: 120 steps of 1.1/60 along -z.
    EXPECT_NEAR(moved.z, -2.2f, 0.02f);
    EXPECT_NEAR(moved.x, -0.0016f * 2.2f, 0.01f);
    EXPECT_NEAR(moved.y, 0.0f, 0.01f);
}

TEST_F(PlayerTest, FirstStepWalksAlongTheIdentityBasis) {
    // Straight after set-up the ghost's basis is the identity: W walks along +z for one step.
    PhysicsWorld fresh;
    fresh.initPhysics();
    fresh.addGroundPlane();
    // Starting at about the resting height keeps a fall out of the single step.
    fresh.setupPlayer(glm::vec3(0, 0.71f, 0));
    input.down = {GLFW_KEY_W};
    moveCamera(fresh);
    fresh.getDynamicsWorld()->stepSimulation(dt, 1, dt);
    // The camera already faces -z, so movement towards +z shows that the direction came from the
    // ghost's basis. One step covers 1.1 / 60, about 0.018, hence the bound of 0.01.
    EXPECT_GT(fresh.ghostObject->getWorldTransform().getOrigin().z(), 0.01f);
}

TEST_F(PlayerTest, KeysCombineAndSpaceDoublesTheWalk) {
    settle();
    struct Case {
        std::set<int> keys;
        float distance;
    };
    // 1.1 units a second for 30 steps is 0.55. Opposite keys cancel to 0, two keys at right angles
    // add up unnormalised to 0.55 * 1.414 = 0.78, and Space doubles one key to 1.1.
    const float s = 1.1f * 30 * dt; // half a second of one key
    for (const Case& c :
         {Case{{GLFW_KEY_W, GLFW_KEY_S}, 0}, Case{{GLFW_KEY_D}, s},
          Case{{GLFW_KEY_W, GLFW_KEY_A}, s * std::sqrt(2.0f)}, Case{{GLFW_KEY_S, GLFW_KEY_SPACE}, 2 * s}}) {
        settle();
        glm::vec3 before = playerPosition();
        input.down = c.keys;
        step(30);
        glm::vec3 moved = playerPosition() - before;
        // Height is left out of the distance, because in the last case Space also makes the player
        // jump.
        EXPECT_NEAR(std::hypot(moved.x, moved.z), c.distance, 0.02f) << c.keys.size() << " keys";
    }
}

TEST_F(PlayerTest, SpaceJumpsAndTheCapsuleComesBackDown) {
    settle();
    float ground = playerPosition().y;
    input.down = {GLFW_KEY_SPACE};
    step(1);
    // Released after one step so that the two seconds that follow hold a single jump and its
    // landing.
    input.down.clear();
    float highest = ground;
    for (int i = 0; i < 120; ++i) {
        step(1);
        highest = std::max(highest, playerPosition().y);
    }
    EXPECT_GT(highest - ground, 1.0f);
    EXPECT_LT(highest - ground, 2.5f);
    EXPECT_NEAR(playerPosition().y, ground, 0.02f);
}

TEST_F(PlayerTest, HeldSpaceJumpsAgainOnlyAfterLandingAlsoUnderACeiling) {
    // The level's ceiling at y = 3: a jump meets it, and the controller, stopped there, reports
    // for one step that it could jump.
    const std::vector<glm::vec3> ceilingQuad = {{-20, 3, -20}, {20, 3, -20}, {20, 3, 20},
                                                {-20, 3, -20}, {20, 3, 20},  {-20, 3, 20}};
    world->addCeilingMesh(makeObject(ceilingQuad, glm::vec3(0)));
    settle();
    float ground = playerPosition().y;
    input.down = {GLFW_KEY_SPACE};
    // A single jump under the same ceiling is measured first, as the yardstick for the held key.
    step(1);
    input.down.clear();
    float oneJump = ground;
    for (int i = 0; i < 120; ++i) {
        step(1);
        oneJump = std::max(oneJump, playerPosition().y);
    }

    // Three seconds of Space held: each jump lands before the next starts, none goes higher.
    input.down = {GLFW_KEY_SPACE};
    float highest = ground;
    int landings = 0;
    bool airborne = false;
    for (int i = 0; i < 180; ++i) {
        step(1);
        float y = playerPosition().y;
        highest = std::max(highest, y);
        // Two thresholds keep small jitter at the floor from counting as landings: the capsule
        // must rise above 0.1 to be airborne and return below 0.02 to have landed. In between, the
        // state stays as it was.
        if (y > ground + 0.1f)
            airborne = true;
        else if (airborne && y < ground + 0.02f) {
            airborne = false;
            ++landings;
        }
    }
    EXPECT_LT(highest, oneJump + 0.05f) << "a held Space never lifts the eye above one jump";
    EXPECT_GE(landings, 2) << "the eye comes back to the floor between jumps";
}

} // namespace
