// The level's geometry as the physics world will see it (the models' triangles placed at their
// positions of the level table): the rooms are closed except at the doors, every door panel
// fills its opening, and the player's capsule fits where it has to stand to collect each star,
// speak to the monkey, switch the laptop on, pick each door and reach the exit; and a prop that
// the level puts on a step comes to rest on top of it.
#include "scene/mesh_import.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Triangle {
    glm::vec3 a, b, c;
};

using Triangles = std::vector<Triangle>;

// A model's triangles moved to its position, read three positions at a time as the collision
// shapes read them.
Triangles placedModel(const std::string& file, glm::vec3 position) {
    std::vector<unsigned short> indices;
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    loadMesh(("objects/" + file).c_str(), indices, positions, uvs, normals);
    Triangles triangles;
    for (std::size_t i = 0; i + 2 < positions.size(); i += 3)
        triangles.push_back(
            {positions[i] + position, positions[i + 1] + position, positions[i + 2] + position});
    return triangles;
}

void append(Triangles& into, const Triangles& more) {
    into.insert(into.end(), more.begin(), more.end());
}

// Segment against triangle (Moller-Trumbore); the hit's fraction along the segment, or -1.
float segmentHit(glm::vec3 from, glm::vec3 to, const Triangle& t) {
    glm::vec3 d = to - from, e1 = t.b - t.a, e2 = t.c - t.a;
    glm::vec3 p = glm::cross(d, e2);
    float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-12f)
        return -1.0f;
    glm::vec3 s = from - t.a;
    float u = glm::dot(s, p) / det;
    if (u < 0.0f || u > 1.0f)
        return -1.0f;
    glm::vec3 q = glm::cross(s, e1);
    float v = glm::dot(d, q) / det;
    if (v < 0.0f || u + v > 1.0f)
        return -1.0f;
    float f = glm::dot(e2, q) / det;
    return f >= 0.0f && f <= 1.0f ? f : -1.0f;
}

float nearestHit(glm::vec3 from, glm::vec3 to, const Triangles& triangles) {
    float nearest = -1.0f;
    for (const Triangle& t : triangles) {
        float f = segmentHit(from, to, t);
        if (f >= 0.0f && (nearest < 0.0f || f < nearest))
            nearest = f;
    }
    return nearest;
}

// Closest point of a triangle to a point (Ericson, Real-Time Collision Detection 5.1.5).
glm::vec3 closestOnTriangle(glm::vec3 p, const Triangle& t) {
    glm::vec3 ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return t.a;
    glm::vec3 bp = p - t.b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return t.b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return t.a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - t.c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return t.c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return t.a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denominator = 1.0f / (va + vb + vc);
    return t.a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Distance between two segments (Ericson 5.1.9).
float segmentDistance(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f)
        return glm::length(r);
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2), denominator = a * e - b * b;
            s = denominator > 1e-12f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return glm::length((p1 + d1 * s) - (p2 + d2 * t));
}

float segmentTriangleDistance(glm::vec3 p, glm::vec3 q, const Triangle& t) {
    if (segmentHit(p, q, t) >= 0.0f)
        return 0.0f;
    float best = std::min(glm::length(p - closestOnTriangle(p, t)), glm::length(q - closestOnTriangle(q, t)));
    best = std::min(best, segmentDistance(p, q, t.a, t.b));
    best = std::min(best, segmentDistance(p, q, t.b, t.c));
    return std::min(best, segmentDistance(p, q, t.c, t.a));
}

// The player: a capsule of radius 0.5 around a vertical segment 0.5 long, the eye at its
// centre, resting 0.71 above what it stands on. Before every move the character controller
// lifts it by its step height, so the space above a walkway must leave room for that too.
constexpr float capsuleRadius = 0.5f;
constexpr float eyeAboveGround = 0.71f;
constexpr float stepHeight = 1.0f;
constexpr float doorHeight = 2.6f;

// How close the capsule comes to the geometry, leaving out what it stands on: the segment's
// lower end is lifted a little so that the supporting surface does not count as a collision.
float capsuleClearance(glm::vec3 eye, const Triangles& triangles) {
    glm::vec3 lower = eye - glm::vec3(0, 0.25f - 0.06f, 0), upper = eye + glm::vec3(0, 0.25f, 0);
    float nearest = 1e30f;
    for (const Triangle& t : triangles)
        nearest = std::min(nearest, segmentTriangleDistance(lower, upper, t));
    return nearest;
}

// The height of the surface under the eye, or a large negative number over nothing.
float groundBelow(glm::vec3 eye, const Triangles& triangles) {
    glm::vec3 bottom = eye - glm::vec3(0, 3, 0);
    float f = nearestHit(eye, bottom, triangles);
    return f < 0.0f ? -100.0f : eye.y - 3.0f * f;
}

struct Door {
    const char* model;
    glm::vec3 origin;
};

const Door doors[] = {
    {"scene_uv_door1.obj", {4, 0, 8}},   {"scene_uv_door2.obj", {0, 0, 0}},
    {"scene_uv_door1.obj", {-4, 0, -4}}, {"scene_uv_door2.obj", {-12, 0, 0}},
    {"scene_uv_door2.obj", {-8, 0, 8}},  {"scene_uv_door1.obj", {-12, 0, 16}},
};

struct Room {
    float x0, x1, z0, z1;
};

const Room rooms[] = {{4, 12, 0, 8},    {-4, 4, 0, 8},   {-4, 4, -8, 0},
                      {-12, -4, -8, 0}, {-12, -4, 0, 8}, {-12, -4, 8, 16}};

// A door panel runs 0.25 to 1.75 from its origin: along -z for door1Mesh, along +x for door2Mesh.
struct Opening {
    bool alongZ;
    float fixed, from, to;
};

Opening openingOf(const Door& door) {
    bool alongZ = std::string(door.model) == "scene_uv_door1.obj";
    if (alongZ)
        return {true, door.origin.x, door.origin.z - 1.75f, door.origin.z - 0.25f};
    return {false, door.origin.z, door.origin.x + 0.25f, door.origin.x + 1.75f};
}

class LevelGeometry : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        shell = new Triangles(placedModel("scene_uv.obj", {0, 0, 0}));
        closedDoors = new Triangles();
        for (const Door& door : doors)
            append(*closedDoors, placedModel(door.model, door.origin));
        // Everything the capsule collides with apart from the loose props and riddle cubes.
        solid = new Triangles(*shell);
        for (const char* file :
             {"scene_uv_ceiling.obj", "B1.obj", "B2.obj", "B3.obj", "B4.obj", "B5.obj", "B6.obj",
              "scene_uv_exit_floor.obj", "scene_uv_exit_walls.obj", "scene_uv_exit_plane.obj"})
            append(*solid, placedModel(file, {0, 0, 0}));
        struct Placed {
            const char* file;
            glm::vec3 position;
        };
        const Placed decorations[] = {
            {"cube1.obj", {3.7f, 0.25f, 0.4f}},     {"cube1.obj", {3.2f, 0.25f, 0.4f}},
            {"monkey.obj", {3.7f, 1, 0.5f}},        {"tree4.obj", {2.5f, 0, -1.5f}},
            {"StylishDesk.obj", {-2.5f, 0, -1.5f}}, {"skeleton1.obj", {-11.7f, 0, 0.3f}},
            {"schrank.obj", {-4.5f, 0, 0.3f}},
        };
        for (const Placed& p : decorations)
            append(*solid, placedModel(p.file, p.position));
        const glm::vec3 steps[] = {
            {6.6f, 0.3f, 4.5f},    {7.3f, 0.5f, 4.5f},    {8, 0.7f, 4.5f},       {8.7f, 0.5f, 4.5f},
            {9.4f, 0.3f, 4.5f},    {-11.6f, 0.3f, -2.4f}, {-11.6f, 0.5f, -3},    {-11.6f, 0.7f, -3.6f},
            {-11.6f, 0.9f, -4.2f}, {-11.6f, 0.7f, -4.8f}, {-11.6f, 0.5f, -5.6f}, {-11.6f, 0.3f, -6.2f},
            {-6.6f, 0.3f, 0.4f},   {-7.3f, 0.5f, 0.4f},   {-8, 0.7f, 0.4f},      {-8.7f, 0.5f, 0.4f},
            {-9.4f, 0.3f, 0.4f},   {-5.4f, 0.3f, 8.5f},   {-4.8f, 0.5f, 8.5f},   {-4.2f, 0.7f, 8.5f},
        };
        for (glm::vec3 step : steps)
            append(*solid, placedModel("stepi.obj", step));
    }
    static void TearDownTestSuite() {
        delete shell;
        delete closedDoors;
        delete solid;
    }

    // The doors as R leaves them: turned a quarter about +y round their origins.
    static Triangles openedDoors() {
        Triangles opened;
        for (const Door& door : doors)
            for (Triangle t : placedModel(door.model, {0, 0, 0})) {
                auto turn = [&](glm::vec3 p) { return door.origin + glm::vec3(p.z, p.y, -p.x); };
                opened.push_back({turn(t.a), turn(t.b), turn(t.c)});
            }
        return opened;
    }

    static Triangles* shell;
    static Triangles* closedDoors;
    static Triangles* solid;
};

Triangles* LevelGeometry::shell = nullptr;
Triangles* LevelGeometry::closedDoors = nullptr;
Triangles* LevelGeometry::solid = nullptr;

// Where a room's wall is crossed at (along, height): the segment from inside to outside.
struct Crossing {
    glm::vec3 inside, outside;
    bool alongZ;
    float fixed, along;
};

std::vector<Crossing> wallCrossings(const Room& room) {
    std::vector<Crossing> crossings;
    const float step = 0.1f, reach = 0.3f;
    for (float h = 0.05f; h < 2.95f; h += 0.15f) {
        for (float x = room.x0 + 0.03f; x < room.x1; x += step) {
            crossings.push_back({{x, h, room.z0 + reach}, {x, h, room.z0 - reach}, false, room.z0, x});
            crossings.push_back({{x, h, room.z1 - reach}, {x, h, room.z1 + reach}, false, room.z1, x});
        }
        for (float z = room.z0 + 0.03f; z < room.z1; z += step) {
            crossings.push_back({{room.x0 + reach, h, z}, {room.x0 - reach, h, z}, true, room.x0, z});
            crossings.push_back({{room.x1 - reach, h, z}, {room.x1 + reach, h, z}, true, room.x1, z});
        }
    }
    return crossings;
}

bool inOpening(const Crossing& crossing, float height) {
    for (const Door& door : doors) {
        Opening opening = openingOf(door);
        if (opening.alongZ == crossing.alongZ && opening.fixed == crossing.fixed &&
            crossing.along > opening.from && crossing.along < opening.to && height < doorHeight)
            return true;
    }
    return false;
}

} // namespace

// Walking out of any room means passing the shell or a closed door; where a door stands the
// shell leaves exactly its opening free and the closed door fills it.
TEST_F(LevelGeometry, RoomsAreClosedExceptThroughTheirDoors) {
    int leaks = 0, blockedOpenings = 0, unfilledOpenings = 0;
    for (const Room& room : rooms)
        for (const Crossing& c : wallCrossings(room)) {
            bool throughShell = nearestHit(c.inside, c.outside, *shell) >= 0.0f;
            bool throughDoor = nearestHit(c.inside, c.outside, *closedDoors) >= 0.0f;
            if (inOpening(c, c.inside.y)) {
                blockedOpenings += throughShell;
                unfilledOpenings += !throughDoor;
            } else {
                leaks += !throughShell;
            }
        }
    EXPECT_EQ(leaks, 0) << "places where a wall has a hole";
    EXPECT_EQ(blockedOpenings, 0) << "places in a door opening where the shell is in the way";
    EXPECT_EQ(unfilledOpenings, 0) << "places in a door opening that the closed door leaves open";
}

// An open door leaves an opening the capsule passes through, also past the furniture beside
// it (the skeleton next to door 4); each door is reached from its room within the pick reach.
TEST_F(LevelGeometry, PlayerPassesEveryDoorwayAndReachesEveryDoor) {
    const glm::vec3 approach[] = {{4.8f, 0, 7.0f},    {1.0f, 0, 0.8f},  {-3.2f, 0, -5.0f},
                                  {-11.0f, 0, -0.8f}, {-7.0f, 0, 7.2f}, {-11.2f, 0, 15.0f}};
    for (std::size_t i = 0; i < std::size(doors); ++i) {
        SCOPED_TRACE("door " + std::to_string(i + 1));
        Opening opening = openingOf(doors[i]);
        float middle = (opening.from + opening.to) * 0.5f;
        for (float across : {-0.6f, 0.0f, 0.6f}) {
            glm::vec3 eye = opening.alongZ ? glm::vec3(opening.fixed + across, eyeAboveGround, middle)
                                           : glm::vec3(middle, eyeAboveGround, opening.fixed + across);
            EXPECT_GT(capsuleClearance(eye, *solid), capsuleRadius)
                << "in the doorway, " << across << " across";
            EXPECT_GT(capsuleClearance(eye + glm::vec3(0, stepHeight, 0), *solid), capsuleRadius)
                << "lifted by the step height in the doorway, " << across << " across";
        }
        glm::vec3 eye = approach[i] + glm::vec3(0, eyeAboveGround, 0);
        EXPECT_GT(capsuleClearance(eye, *solid), capsuleRadius);
        EXPECT_LT(glm::length(eye - doors[i].origin), 2.0f) << "out of the pick reach";
        // Looking at the panel's middle, the first thing the ray meets is the door.
        glm::vec3 panel =
            opening.alongZ ? glm::vec3(opening.fixed, 1.1f, middle) : glm::vec3(middle, 1.1f, opening.fixed);
        glm::vec3 beyond = eye + (panel - eye) * 1.2f;
        float door = nearestHit(eye, beyond, *closedDoors), other = nearestHit(eye, beyond, *solid);
        ASSERT_GE(door, 0.0f);
        EXPECT_TRUE(other < 0.0f || other > door) << "something stands between the player and the door";
    }
}

// Standing spots from which the distance rules are met: a star within 0.5 of the eye, the
// monkey and the laptop within 0.8, the exit point within 1.0; the capsule fits there and
// stands on something.
TEST_F(LevelGeometry, EveryTargetHasASpotWithinReach) {
    struct Spot {
        const char* what;
        glm::vec3 target;
        float reach;
        glm::vec3 eye;
    };
    const Spot spots[] = {
        {"star 1", {8, 0.3f, 7.5f}, 0.5f, {8, 0.71f, 7.45f}},
        {"star 2", {1, 0.8f, 4}, 0.5f, {1, 0.71f, 4}},
        {"star 3", {2, 0.8f, -4.8f}, 0.5f, {2, 0.71f, -4.8f}},
        {"star 4, on the top step", {-11.6f, 1.3f, -4.2f}, 0.5f, {-11.45f, 0.9f + 0.71f, -4.2f}},
        {"star 5, on the top step", {-8, 1.2f, 0.4f}, 0.5f, {-8, 0.7f + 0.71f, 0.55f}},
        {"star 6", {-9, 0.8f, 12.5f}, 0.5f, {-9, 0.71f, 12.5f}},
        {"monkey, from the box beside it", {3.7f, 1, 0.5f}, 0.8f, {3.0f, 0.5f + 0.71f, 0.56f}},
        {"laptop, from the step below it", {-4.5f, 0.72f, 8.5f}, 0.8f, {-5.0f, 0.5f + 0.71f, 8.6f}},
        {"exit point", {-15.31f, 0.71f, 15.3f}, 1.0f, {-15.31f, 0.71f, 15.3f}},
        {"start", {6, 0.71f, 2}, 0.2f, {6, 0.71f, 2}},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        EXPECT_LT(glm::length(spot.eye - spot.target), spot.reach);
        EXPECT_GT(capsuleClearance(spot.eye, *solid), capsuleRadius);
        EXPECT_NEAR(groundBelow(spot.eye, *solid), spot.eye.y - eyeAboveGround, 0.02f);
    }
}

// The soda can's body (a box of half height 0.25) starts with its centre on the middle step's
// top (y = 0.7), half inside the block. Built as the physics world builds them (a static
// triangle mesh for the step, a mass-1 box without inertia, the flat ground box), the can must
// come to rest standing on the step, not inside it.
TEST(StepSupport, ABodyStartingHalfInsideAStepEndsOnItsTop) {
    const glm::vec3 step(8, 0.7f, 4.5f);
    std::vector<unsigned short> indices;
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    ASSERT_TRUE(loadMesh("objects/stepi.obj", indices, positions, uvs, normals));
    btTriangleMesh mesh(true, true);
    for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
        auto v = [&](std::size_t k) { return btVector3(positions[k].x, positions[k].y, positions[k].z); };
        mesh.addTriangle(v(i), v(i + 1), v(i + 2), false);
    }
    btBvhTriangleMeshShape stepShape(&mesh, true, true);
    btBoxShape groundShape(btVector3(50, 0, 50)), canShape(btVector3(0.15f, 0.25f, 0.15f));

    btDbvtBroadphase broadphase;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -10, 0));
    auto at = [](glm::vec3 p) { return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)); };
    btDefaultMotionState stepMotion(at(step)), groundMotion(at({0, 0, 0})), canMotion(at(step));
    btRigidBody stepBody(0, &stepMotion, &stepShape), ground(0, &groundMotion, &groundShape);
    btRigidBody can(1, &canMotion, &canShape, btVector3(0, 0, 0));
    stepBody.setFriction(1000);
    stepBody.setRestitution(10);
    ground.setFriction(100);
    can.setFriction(100);
    for (btRigidBody* body : {&can, &stepBody, &ground}) {
        world.addRigidBody(body);
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    for (int i = 0; i < 240; ++i)
        world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    btTransform rest;
    canMotion.getWorldTransform(rest);
    EXPECT_NEAR(rest.getOrigin().y(), step.y + 0.25f, 0.03f) << "the can is not standing on the step";
    EXPECT_LT(std::fabs(rest.getOrigin().x() - step.x), 0.35f);
    EXPECT_LT(std::fabs(rest.getOrigin().z() - step.z), 0.35f);
    for (btRigidBody* body : {&can, &stepBody, &ground})
        world.removeRigidBody(body);
}

// A way through the whole level with every door open, as a player walks it: from the start
// through each room and doorway to the exit point. Along it the capsule touches nothing, neither
// standing nor lifted by the step height, and the floor is under it all the way.
TEST_F(LevelGeometry, AWayLeadsFromTheStartThroughEveryDoorToTheExit) {
    Triangles world = *solid;
    append(world, openedDoors());
    const glm::vec2 route[] = {
        {6, 2},       {5, 2},      {5, 7},     {1, 7},   {1, -5},       {-10.5f, -5},     {-10.5f, -1.2f},
        {-11, -0.6f}, {-11, 1.4f}, {-7, 1.4f}, {-7, 15}, {-15.31f, 15}, {-15.31f, 15.3f},
    };
    for (std::size_t i = 0; i + 1 < std::size(route); ++i) {
        glm::vec2 from = route[i], to = route[i + 1];
        int samples = int(glm::length(to - from) / 0.1f) + 1;
        for (int k = 0; k <= samples; ++k) {
            glm::vec2 p = glm::mix(from, to, float(k) / samples);
            glm::vec3 eye(p.x, eyeAboveGround, p.y);
            SCOPED_TRACE("at " + std::to_string(p.x) + ", " + std::to_string(p.y));
            ASSERT_GT(capsuleClearance(eye, world), capsuleRadius);
            ASSERT_GT(capsuleClearance(eye + glm::vec3(0, stepHeight, 0), world), capsuleRadius) << "lifted";
            ASSERT_NEAR(groundBelow(eye, world), 0.0f, 0.01f);
        }
    }
}
