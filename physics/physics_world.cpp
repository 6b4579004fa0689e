#include "physics/physics_world.h"

namespace {

// Column 3 of the model matrix holds the translation; the object's rotation and scale are left
// out.
glm::vec3 positionOf(const tovu::scene::LoadedObject* object) {
    return glm::vec3(object->getModelMatrix()[3]);
}

// Bullet's default pools hold 4096 contact manifolds and as many collision algorithms, all
// written into when made: some 4 MB for a level whose bodies touch a few dozen pairs at most.
// Past a pool's end Bullet takes memory from the heap, so a small pool changes no contact.
btDefaultCollisionConstructionInfo poolsForThisLevel() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

PhysicsWorld::PhysicsWorld() = default;

// After an explicit teardown this second run finds empty lists and null pointers, and so does
// nothing.
PhysicsWorld::~PhysicsWorld() {
    teardown();
}

void PhysicsWorld::initPhysics() {
    broadphase = new btDbvtBroadphase();
    collisionConfiguration = new btDefaultCollisionConfiguration(poolsForThisLevel());
    dispatcher = new btCollisionDispatcher(collisionConfiguration);
    solver = new btSequentialImpulseConstraintSolver();
    dynamicsWorld = new btDiscreteDynamicsWorld(dispatcher, broadphase, solver, collisionConfiguration);
    dynamicsWorld->setGravity(btVector3(0, -10, 0));
}

// Bodies first, each once, then their records and shapes, then the player, then the world.
void PhysicsWorld::teardown() {
    for (btRigidBody* body : rigidBodies) {
        dynamicsWorld->removeRigidBody(body);
        // Bullet does not delete a body's motion state, and it can only be reached through the
        // body, so it goes first.
        delete body->getMotionState();
        delete body;
    }
    for (PhysicsBody* record : bodyRecords)
        delete record;
    for (DoorBody* record : doorBodies)
        delete record;
    // Swapping with an empty temporary also frees the storage, which clear() would keep.
    std::vector<btRigidBody*>().swap(rigidBodies);
    std::vector<PhysicsBody*>().swap(bodyRecords);
    std::vector<DoorBody*>().swap(doorBodies);
    std::vector<PhysicsBody*>().swap(riddleCubeBodies);
    std::vector<PhysicsBody*>().swap(propBodies);
    // Needs dynamicsWorld alive, because the player's parts are removed from it before they are
    // deleted.
    releasePlayer();
    delete dynamicsWorld;
    delete solver;
    delete dispatcher;
    delete collisionConfiguration;
    delete broadphase;
    // The broadphase's pair cache refers to this callback, so it is deleted after the broadphase.
    delete ghostPairCallback;
    dynamicsWorld = nullptr;
    solver = nullptr;
    dispatcher = nullptr;
    collisionConfiguration = nullptr;
    broadphase = nullptr;
    ghostPairCallback = nullptr;
}

// Copes with a player that was never set up. The controller refers to the ghost object and the
// ghost to the shape, hence the order.
void PhysicsWorld::releasePlayer() {
    if (characterController) {
        dynamicsWorld->removeCharacter(characterController);
        delete characterController;
    }
    if (ghostObject) {
        dynamicsWorld->removeCollisionObject(ghostObject);
        delete ghostObject;
    }
    delete playerShape;
    characterController = nullptr;
    ghostObject = nullptr;
    playerShape = nullptr;
}

// The entry in rigidBodies is what lets teardown and isBodyWithinReach find the body. With
// deactivation disabled, Bullet does not put it to sleep when it comes to rest.
void PhysicsWorld::addBody(btRigidBody* body) {
    dynamicsWorld->addRigidBody(body);
    rigidBodies.push_back(body);
    body->setActivationState(DISABLE_DEACTIVATION);
}

PhysicsBody* PhysicsWorld::addRecord(PhysicsBody* record, float friction, float restitution) {
    bodyRecords.push_back(record);
    addBody(record->getRigidBody());
    record->setFriction(friction);
    record->setRestitution(restitution);
    return record;
}

// The body stands at the world origin whatever the object's model matrix says, unlike
// addDecorationMesh, which takes its position from there.
void PhysicsWorld::addWallMesh(tovu::scene::LoadedObject* object) {
    addRecord(new PhysicsBody(object, glm::vec3(0.0f), 1), 100, 0.3f);
}

void PhysicsWorld::addFloorMesh(tovu::scene::LoadedObject* object) {
    addRecord(new PhysicsBody(object, glm::vec3(0.0f), 2), 100, 0);
}

void PhysicsWorld::addCeilingMesh(tovu::scene::LoadedObject* object) {
    addRecord(new PhysicsBody(object, glm::vec3(0.0f), 3), 100, 0.3f);
}

void PhysicsWorld::addGroundPlane() {
    addRecord(new PhysicsBody(), 100, 0);
}

void PhysicsWorld::addDecorationMesh(tovu::scene::LoadedObject* object) {
    addRecord(new PhysicsBody(object, positionOf(object), 18), 1000, 10);
}

// Bullet by default multiplies the restitutions of two touching bodies, so a box's 0 against a
// decoration's 10 gives 0 and no bounce.
void PhysicsWorld::addBoxBody(tovu::scene::LoadedObject* object, int id, const glm::vec3& halfExtents,
                              bool riddleCube) {
    PhysicsBody* record = addRecord(new PhysicsBody(positionOf(object), id, halfExtents), 100, 0);
    (riddleCube ? riddleCubeBodies : propBodies).push_back(record);
}

// Doors have their own record type and so bypass addRecord; the position in doorBodies is the
// index that turnDoor and resetDoorBody take.
void PhysicsWorld::addDoorBody(tovu::scene::LoadedObject* object, int id) {
    auto* record = new DoorBody(object, positionOf(object), id);
    doorBodies.push_back(record);
    addBody(record->getRigidBody());
    record->applyDoorMaterial();
}

// The drawer is attached for this call only, so the world keeps no pointer to it afterwards.
void PhysicsWorld::drawDebug(btIDebugDraw& drawer) {
    dynamicsWorld->setDebugDrawer(&drawer);
    dynamicsWorld->debugDrawWorld();
    dynamicsWorld->setDebugDrawer(nullptr);
}
