#include "physics/door_body.h"

#include "physics/body_matrix.h"
#include "physics/collision_shapes.h"

#include <cmath>

DoorBody::DoorBody(tovu::scene::LoadedObject* object, const glm::vec3& position, int bodyId)
    : transform(translationTransform(position)), shape(makeObjectShape(object)), id(bodyId),
      restPosition(position) {
    rigidBody = makeRigidBody(shape, 1, transform, motionState, bodyId);
    // Closed doors stand still until picked: kinematic replaces every other flag.
    rigidBody->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
}

DoorBody::~DoorBody() {
    releaseShape(shape);
}

void DoorBody::updateModelMatrix() {
    modelMatrix = modelMatrixOf(transform);
}

// Adds the axis-angle quaternion to the current one instead of multiplying: from upright one
// call turns the door about 90 degrees and every further call halves the way left to 180.
void DoorBody::rotate(float x, float y, float z, float angle) {
    btTransform turned = rigidBody->getWorldTransform();
    btQuaternion q = turned.getRotation();
    float half = angle * 0.5f;
    float s = std::sin(half) / std::sqrt(x * x + y * y + z * z);
    btQuaternion sum(q.x() + s * x, q.y() + s * y, q.z() + s * z, q.w() + std::cos(half));
    turned.setRotation(sum);
    rigidBody->setCenterOfMassTransform(turned);
    transform.setOrigin(turned.getOrigin());
}

void DoorBody::applyDoorMaterial() {
    rigidBody->setRestitution(0.3f);
    rigidBody->setFriction(100);
    rigidBody->setActivationState(DISABLE_DEACTIVATION);
}
