#include "platform/platform.h"
#include "physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float capsuleRadius = 0.5f;
constexpr float capsuleHeight = 0.5f; // the cylinder between the two half spheres
constexpr float stepHeight = 1.0f;
constexpr float walkSpeed = 1.1f; // units per second per held key
constexpr float aspectRatio = 4.0f / 3.0f;
constexpr float nearPlane = 0.1f;
constexpr float farPlane = 100.0f;
constexpr float degreesToRadians = 0.017453292f;
constexpr float rightVectorOffset = 1.57f;

// Bullet 3.24's controller has its own gravity, fall speed and slope limit; these are the
// values of the Bullet 2.8x controller the walk and jump were tuned with. Three times earth
// gravity makes a jump at 10 units/s rise about 1.7 units and land in about 0.7 s, a brisk
// hop over a box rather than a floating one; 55 units/s caps the fall; 45 degree slopes climb.
const btVector3 controllerGravity(0, -3.0f * 9.8f, 0);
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

// W forward, S back, D right, A left; each held key adds one walk step.
btVector3 walkFromKeys(const btVector3& forward, const btVector3& side, float stepLength) {
    btVector3 walk(0, 0, 0);
    if (keyPressed(GLFW_KEY_W))
        walk += forward * stepLength;
    if (keyPressed(GLFW_KEY_S))
        walk -= forward * stepLength;
    if (keyPressed(GLFW_KEY_D))
        walk -= side * stepLength;
    if (keyPressed(GLFW_KEY_A))
        walk += side * stepLength;
    return walk;
}

} // namespace

void PhysicsWorld::setupPlayer(const glm::mat4& start, GLFWwindow* playerWindow) {
    window = playerWindow;
    platform().windowSize(windowWidth, windowHeight);
    platform().setCursorPosition(double(windowWidth / 2), double(windowHeight / 2));

    horizontalAngle = 3.14f;
    verticalAngle = 0.0f;
    fieldOfView = 45.0f;
    mouseSpeed = 0.005f;
    glm::vec3 startPosition(start[3]);
    cameraPosition = startPosition;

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
    characterController->setGravity(controllerGravity);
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

// The camera takes this step's yaw at once; the walk still follows the capsule's turn from the
// step before, which is only rewritten below.
void PhysicsWorld::updateCamera(float dt) {
    double cursorX = 0, cursorY = 0;
    platform().cursorPosition(cursorX, cursorY);
    int width = 0, height = 0;
    platform().windowSize(width, height);
    platform().setCursorPosition(double(width / 2), double(height / 2));
    horizontalAngle += mouseSpeed * float(double(width / 2) - cursorX);
    verticalAngle += mouseSpeed * float(double(height / 2) - cursorY);

    btTransform& ghostTransform = ghostObject->getWorldTransform();
    btVector3 forward = ghostTransform.getBasis()[2].normalized();
    btVector3 side = ghostTransform.getBasis()[0].normalized();
    float stepLength = dt * walkSpeed;
    btVector3 walk = walkFromKeys(forward, side, stepLength);
    // Bullet 3.24's jump() no longer asks canJump() itself, and canJump() also holds for the one
    // step in which a jump is stopped by the ceiling: standing means two steps in a row.
    bool canJumpNow = characterController->canJump();
    bool standing = canJumpNow && couldJumpLastStep;
    couldJumpLastStep = canJumpNow;
    if (keyPressed(GLFW_KEY_SPACE)) {
        if (standing)
            characterController->jump();
        walk += walkFromKeys(forward, side, stepLength);
    }

    projectionMatrix = glm::perspective(fieldOfView * degreesToRadians, aspectRatio, nearPlane, farPlane);

    glm::vec3 position = toGlm(ghostTransform.getOrigin());
    float halfYaw = -horizontalAngle / 2.0f;
    ghostTransform.setBasis(btMatrix3x3(btQuaternion(0, std::sin(halfYaw), 0, std::cos(halfYaw))));
    characterController->setWalkDirection(walk);

    cameraPosition = position;
    float a = horizontalAngle;
    float v = verticalAngle;
    viewDirection = glm::vec3(std::cos(v) * std::sin(a), std::sin(v), std::cos(v) * std::cos(a));
    glm::vec3 right(std::sin(a - rightVectorOffset), 0.0f, std::cos(a - rightVectorOffset));
    glm::vec3 up = glm::cross(right, viewDirection);
    viewMatrix = glm::lookAt(cameraPosition, cameraPosition + viewDirection, up);
}
