#include "physics/physics_world.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr float rayLength = 1000.0f;
constexpr float doorTurnAngle = 3.14152f;
// A door body this far from where it was placed, or turned this far, stands open.
constexpr float restTolerance = 1e-4f;

int idOf(const btCollisionObject* object) {
    return int(reinterpret_cast<std::intptr_t>(object->getUserPointer()));
}

glm::vec3 unproject(const glm::mat4& inverseProjection, const glm::mat4& inverseView, float x, float y,
                    float z) {
    glm::vec4 point = inverseProjection * glm::vec4(x, y, z, 1.0f);
    point /= point.w;
    point = inverseView * point;
    point /= point.w;
    return glm::vec3(point);
}

} // namespace

void PhysicsWorld::screenPosToWorldRay(int mouseX, int mouseY, int screenWidth, int screenHeight,
                                       glm::mat4 view, glm::mat4 projection, glm::vec3& origin,
                                       glm::vec3& direction) {
    glm::mat4 inverseProjection = glm::inverse(projection);
    glm::mat4 inverseView = glm::inverse(view);
    // y is not flipped: the ray is only ever cast through the centre, where it makes no difference.
    float x = (float(mouseX) / float(screenWidth) - 0.5f) * 2.0f;
    float y = (float(mouseY) / float(screenHeight) - 0.5f) * 2.0f;
    glm::vec3 nearPoint = unproject(inverseProjection, inverseView, x, y, -1.0f);
    glm::vec3 farPoint = unproject(inverseProjection, inverseView, x, y, 0.0f);
    origin = nearPoint;
    direction = glm::normalize(farPoint - nearPoint);
}

// The ray's end is 1000 units from the world origin along the direction, not from the eye.
int PhysicsWorld::bodyHitAtCentre(const glm::mat4& view, const glm::mat4& projection, int windowWidth,
                                  int windowHeight) const {
    glm::vec3 origin(0.0f), direction(0.0f);
    screenPosToWorldRay(windowWidth / 2, windowHeight / 2, windowWidth, windowHeight, view, projection, origin,
                        direction);
    glm::vec3 to = direction * rayLength;
    btVector3 from(origin.x, origin.y, origin.z);
    btVector3 end(to.x, to.y, to.z);
    btCollisionWorld::ClosestRayResultCallback callback(from, end);
    dynamicsWorld->rayTest(from, end, callback);
    return callback.hasHit() ? idOf(callback.m_collisionObject) : 0;
}

int PhysicsWorld::bodyAtCentre(const glm::mat4& view, const glm::mat4& projection, glm::vec3 eye,
                               int windowWidth, int windowHeight) const {
    int id = bodyHitAtCentre(view, projection, windowWidth, windowHeight);
    return id != 0 && isBodyWithinReach(pickReach, id, eye) ? id : 0;
}

void PhysicsWorld::turnDoor(int index) {
    doorBodies[std::size_t(index)]->rotate(0, 1, 0, doorTurnAngle);
}

bool PhysicsWorld::doorMovedFromRest(int index) const {
    const DoorBody& door = *doorBodies[std::size_t(index)];
    const btTransform& now = door.getRigidBody()->getWorldTransform();
    btVector3 origin = now.getOrigin();
    glm::vec3 rest = door.restPosition;
    if (glm::length(glm::vec3(origin.x(), origin.y(), origin.z()) - rest) > restTolerance)
        return true;
    btQuaternion turn = now.getRotation();
    return std::abs(std::abs(turn.w()) - 1.0f) > restTolerance;
}

// Several bodies share an id (every decoration is 18): any of them within reach counts, measured
// to the body's origin rather than to the point hit.
bool PhysicsWorld::isBodyWithinReach(float maxDistance, int id, glm::vec3 eye) const {
    for (btRigidBody* body : rigidBodies) {
        if (idOf(body) != id)
            continue;
        btTransform transform;
        body->getMotionState()->getWorldTransform(transform);
        const btVector3& origin = transform.getOrigin();
        float dx = origin.x() - eye.x;
        float dy = origin.y() - eye.y;
        float dz = origin.z() - eye.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= maxDistance)
            return true;
    }
    return false;
}

int PhysicsWorld::findDoorIndex(int id) const {
    for (std::size_t i = 0; i < doorBodies.size(); ++i)
        if (doorBodies[i]->getId() == id)
            return int(i);
    return -1;
}

int PhysicsWorld::findRiddleCubeIndex(int id) const {
    for (std::size_t i = 0; i < riddleCubeBodies.size(); ++i)
        if (riddleCubeBodies[i]->getId() == id)
            return int(i);
    return -1;
}

// Makes a picked door a dynamic body standing upright at its stored origin, ready for R.
void PhysicsWorld::resetDoorBody(int index) {
    DoorBody* door = doorBodies[index];
    btRigidBody* body = door->getRigidBody();
    dynamicsWorld->removeRigidBody(body);
    body->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    body->setMassProps(1, btVector3(0, 0, 0)); // a non-zero mass clears the static flag again
    body->updateInertiaTensor();
    body->clearForces();
    body->getCollisionShape()->setLocalScaling(btVector3(1, 1, 1));
    btTransform upright;
    upright.setIdentity();
    upright.setOrigin(door->transform.getOrigin());
    body->setWorldTransform(upright);
    door->applyDoorMaterial();
    // Held at its hinge: nothing that walks into it pushes it out of its doorway; R still turns it.
    body->setLinearFactor(btVector3(0, 0, 0));
    body->setLinearVelocity(btVector3(0, 0, 0));
    dynamicsWorld->addRigidBody(body);
}
