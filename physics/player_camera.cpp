#include "physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <cmath>

namespace {

constexpr float capsuleRadius = 0.5f;
constexpr float capsuleHeight = 0.5f; // the cylinder between the two half spheres
constexpr float stepHeight = 1.0f;
constexpr float walkSpeed = 1.1f; // units per second per held key
constexpr float degreesToRadians = 0.017453292f;

// Bullet 3.24's controller has its own gravity, fall speed and slope limit; these are the
// values of the Bullet 2.8x controller the walk and jump were tuned with. Three times earth
// gravity makes a jump at 10 units/s rise about 1.7 units and land in about 0.7 s, a brisk
// hop over a box rather than a floating one; 55 units/s caps the fall; 45 degree slopes climb.
constexpr float controllerGravity = 3.0f * 9.8f; // downwards
constexpr float controllerFallSpeed = 55.0f;
constexpr float controllerMaxSlope = 45.0f * degreesToRadians;
constexpr float maxJumpHeight = 3.0f;
constexpr float jumpSpeed = 10.0f;

btVector3 toBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

// W forward, S back, D right, A left; each held key adds one walk step, a full push of the
// stick one step its way.
btVector3 walkFromKeys(const WalkKeys& keys, const btVector3& forward, const btVector3& side, float stepLength) {
    btVector3 walk(0, 0, 0);
    if (keys.stickForward != 0 || keys.stickRight != 0) // keys alone walk as they always did
        walk += (forward * keys.stickForward - side * keys.stickRight) * stepLength;
    if (keys.forward)
        walk += forward * stepLength;
    if (keys.back)
        walk -= forward * stepLength;
    if (keys.right)
        walk -= side * stepLength;
    if (keys.left)
        walk += side * stepLength;
    return walk;
}

} // namespace

void PhysicsWorld::setupPlayer(const glm::vec3& startPosition) {
    playerShape = new btCapsuleShape(capsuleRadius, capsuleHeight);
    ghostObject = new btPairCachingGhostObject();
    btTransform startTransform;
    startTransform.setIdentity();
    startTransform.setOrigin(toBullet(startPosition));
    ghostObject->setWorldTransform(startTransform);
    ghostPairCallback = new btGhostPairCallback();
    dynamicsWorld->getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(
        ghostPairCallback);
    ghostObject->setCollisionShape(playerShape);
    ghostObject->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    ghostObject->setFriction(1.0f);

    characterController =
        new btKinematicCharacterController(ghostObject, playerShape, stepHeight, btVector3(0, 1, 0));
    // Bullet 3.24 turns the ghost to its own up convention here, laying the capsule on its side.
    ghostObject->getWorldTransform().setBasis(btMatrix3x3::getIdentity());
    characterController->setMaxJumpHeight(maxJumpHeight);
    characterController->setJumpSpeed(jumpSpeed);
    characterController->setGravity(btVector3(0, -controllerGravity, 0));
    characterController->setFallSpeed(controllerFallSpeed);
    characterController->setMaxSlope(controllerMaxSlope);

    ghostObject->setCollisionFlags(ghostObject->getCollisionFlags() |
                                   btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
    ghostObject->setCollisionFlags(ghostObject->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    ghostObject->setCollisionFlags(ghostObject->getCollisionFlags() |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    ghostObject->setUserPointer(nullptr);

    dynamicsWorld->addCollisionObject(ghostObject, btBroadphaseProxy::CharacterFilter,
                                      btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
    dynamicsWorld->addCharacter(characterController);
    ghostObject->setActivationState(DISABLE_DEACTIVATION);
}

// The walk follows the capsule's turn from the step before, which is only rewritten below.
glm::vec3 PhysicsWorld::movePlayer(const WalkKeys& keys, bool jump, float yaw, float dt) {
    btTransform& ghostTransform = ghostObject->getWorldTransform();
    btVector3 forward = ghostTransform.getBasis()[2].normalized();
    btVector3 side = ghostTransform.getBasis()[0].normalized();
    float stepLength = dt * walkSpeed;
    btVector3 walk = walkFromKeys(keys, forward, side, stepLength);
    // Bullet 3.24's jump() no longer asks canJump() itself, and canJump() also holds for the one
    // step in which a jump is stopped by the ceiling: standing means two steps in a row.
    bool canJumpNow = characterController->canJump();
    bool standing = canJumpNow && couldJumpLastStep;
    couldJumpLastStep = canJumpNow;
    if (jump) {
        if (standing)
            characterController->jump();
        walk += walkFromKeys(keys, forward, side, stepLength); // a jump carries twice the walk
    }

    glm::vec3 position = toGlm(ghostTransform.getOrigin());
    float halfYaw = -yaw / 2.0f;
    ghostTransform.setBasis(btMatrix3x3(btQuaternion(0, std::sin(halfYaw), 0, std::cos(halfYaw))));
    characterController->setWalkDirection(walk);
    return position;
}

glm::vec3 PhysicsWorld::playerPosition() const {
    return toGlm(ghostObject->getWorldTransform().getOrigin());
}

bool PhysicsWorld::playerOnGround() const {
    return characterController->onGround();
}
