#pragma once
// The one physics simulation of the level, the player's controller and the camera.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <glm/glm.hpp>
#include <vector>

#include "physics/door_body.h"
#include "physics/physics_body.h"
#include "platform/player_command.h"
#include "scene/scene_object.h"

struct Level;

// How far from the eye a body's origin may stand for E to pick it.
constexpr float pickReach = 2.0f;

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld(); // removes and deletes every rigid body once
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void initPhysics();
    void teardown();

    // Registration (called by registerPhysicsBodies only).
    void addWallMesh(tovu::scene::LoadedObject* object);
    void addFloorMesh(tovu::scene::LoadedObject* object);
    void addCeilingMesh(tovu::scene::LoadedObject* object);
    void addGroundPlane();
    void addDecorationMesh(tovu::scene::LoadedObject* object);
    void addBoxBody(tovu::scene::LoadedObject* object, int id, const glm::vec3& halfExtents, bool riddleCube);
    void addDoorBody(tovu::scene::LoadedObject* object, int id);
    void setupPlayer(const glm::vec3& start);

    // The player's controller, once per fixed step, before the world steps: turns the walk
    // keys into a walk along the capsule's axes as they stood after the last step, jumps where
    // it stands, then turns the capsule to `yaw`. Returns where the eye stands now.
    glm::vec3 movePlayer(const WalkKeys& walk, bool jump, float yaw, float dt);
    glm::vec3 playerPosition() const;
    bool playerOnGround() const;

    // The id of the body the ray through the window's centre meets first, when its body lies
    // within reach of the eye; 0 for none.
    int bodyAtCentre(const glm::mat4& view, const glm::mat4& projection, glm::vec3 eye, int windowWidth,
                     int windowHeight) const;
    // The id of the body the ray through the window's centre meets first, however far; 0 for none.
    int bodyHitAtCentre(const glm::mat4& view, const glm::mat4& projection, int windowWidth,
                        int windowHeight) const;
    static void screenPosToWorldRay(int mouseX, int mouseY, int screenWidth, int screenHeight, glm::mat4 view,
                                    glm::mat4 projection, glm::vec3& origin, glm::vec3& direction);
    bool isBodyWithinReach(float maxDistance, int id, glm::vec3 eye) const;
    int findDoorIndex(int id) const;
    int findRiddleCubeIndex(int id) const;
    void resetDoorBody(int index); // picked: dynamic, upright at its place, ready for R
    void turnDoor(int index);      // R on the picked door
    // Whether the door's body stands anywhere but where it was placed: turned or moved at all.
    bool doorMovedFromRest(int index) const;

    // Accessors.
    btDiscreteDynamicsWorld* getDynamicsWorld() const { return dynamicsWorld; }
    std::vector<DoorBody*> getDoorBodies() const { return doorBodies; }
    std::vector<PhysicsBody*> getRiddleCubeBodies() const { return riddleCubeBodies; }
    std::vector<PhysicsBody*> getPropBodies() const { return propBodies; }
    // Draws the bodies' outlines through `drawer`, whose matrices its owner has set.
    void drawDebug(btIDebugDraw& drawer);

    btPairCachingGhostObject* ghostObject = nullptr;
    btKinematicCharacterController* characterController = nullptr;
    bool couldJumpLastStep = false; // the controller reported standing at the previous step
    btDbvtBroadphase* broadphase = nullptr;
    btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;
    btDiscreteDynamicsWorld* dynamicsWorld = nullptr;
    std::vector<btRigidBody*> rigidBodies;
    std::vector<DoorBody*> doorBodies;
    std::vector<PhysicsBody*> riddleCubeBodies;
    std::vector<PhysicsBody*> propBodies;

    // Owned as well, so that teardown leaves nothing behind.
    std::vector<PhysicsBody*> bodyRecords; // every PhysicsBody record, in the order of adding
    btCapsuleShape* playerShape = nullptr;
    btGhostPairCallback* ghostPairCallback = nullptr;

  private:
    void addBody(btRigidBody* body);
    PhysicsBody* addRecord(PhysicsBody* record, float friction, float restitution);
    void releasePlayer();
};

// Gives every solid object of the level its body, in the fixed order, then places the player.
void registerPhysicsBodies(PhysicsWorld& world, const Level& level);
