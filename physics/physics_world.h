#pragma once
// The one physics simulation of the level, the player's controller and the camera.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <glm/glm.hpp>
#include <vector>

#include "physics/door_body.h"
#include "physics/physics_body.h"
#include "scene/scene_object.h"

struct GLFWwindow;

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
    void setupPlayer(const glm::mat4& start, GLFWwindow* playerWindow);
    void attachDebugDrawer();

    // Player and camera, once per fixed step.
    void updateCamera(float dt);

    // Picking with E and R.
    void pick();
    void openPickedDoor();
    void screenPosToWorldRay(int mouseX, int mouseY, int screenWidth, int screenHeight, glm::mat4 view,
                             glm::mat4 projection, glm::vec3& origin, glm::vec3& direction);
    bool isBodyWithinReach(float maxDistance, int id);
    int findDoorIndex(int id);
    int findRiddleCubeIndex(int id);
    void resetDoorBody(int index);

    // Accessors.
    btDiscreteDynamicsWorld* getDynamicsWorld() const { return dynamicsWorld; }
    glm::vec3 getCameraPosition() const { return cameraPosition; }
    glm::mat4 getViewMatrix() const { return viewMatrix; }
    glm::mat4 getProjectionMatrix() const { return projectionMatrix; }
    std::vector<DoorBody*> getDoorBodies() const { return doorBodies; }
    std::vector<PhysicsBody*> getRiddleCubeBodies() const { return riddleCubeBodies; }
    std::vector<PhysicsBody*> getPropBodies() const { return propBodies; }
    GLFWwindow* getWindow() const { return window; }
    void drawDebug(); // through debugDrawer, whose matrices its owner has set

    btPairCachingGhostObject* ghostObject = nullptr;
    btKinematicCharacterController* characterController = nullptr;
    bool couldJumpLastStep = false; // the controller reported standing at the previous step
    glm::vec3 viewDirection{0.0f};
    int windowWidth = 0;
    int windowHeight = 0;
    int pickedBodyId = 0;
    int lastReportedBodyId = 0;
    btDbvtBroadphase* broadphase = nullptr;
    btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;
    btDiscreteDynamicsWorld* dynamicsWorld = nullptr;
    btIDebugDraw* debugDrawer = nullptr; // the renderer's line drawer, set before registration
    std::vector<btRigidBody*> rigidBodies;
    std::vector<DoorBody*> doorBodies;
    std::vector<PhysicsBody*> riddleCubeBodies;
    std::vector<PhysicsBody*> propBodies;
    GLFWwindow* window = nullptr;
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};
    glm::vec3 cameraPosition{0.0f};
    float horizontalAngle = 0;
    float verticalAngle = 0;
    float fieldOfView = 0;
    float mouseSpeed = 0;

    // Owned as well, so that teardown leaves nothing behind.
    std::vector<PhysicsBody*> bodyRecords; // every PhysicsBody record, in the order of adding
    btCapsuleShape* playerShape = nullptr;
    btGhostPairCallback* ghostPairCallback = nullptr;

  private:
    void addBody(btRigidBody* body);
    PhysicsBody* addRecord(PhysicsBody* record, float friction, float restitution);
    void releasePlayer();
};

extern PhysicsWorld* physicsWorld;

// Gives every solid object of the scene its body, in the fixed order, then places the player.
void registerPhysicsBodies();
