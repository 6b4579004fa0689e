/*
 * Pairs a Bullet collision shape with a rigid body in three forms: a fixed mesh, a moving box and
 * a fixed ground. Each constructor prepares the shape and start transform first, because
 * makeRigidBody then builds the body from both.
 */
#include "physics/physics_body.h"

#include "physics/collision_shapes.h"

PhysicsBody::PhysicsBody(tovu::scene::LoadedObject* object, const glm::vec3& position, int bodyId)
    : shape(makeObjectShape(object)), startTransform(translationTransform(position)), id(bodyId) {
    rigidBody = makeRigidBody(shape, 0, startTransform, motionState, bodyId);
}

// The inertia is asked for with mass 0, so it stays zero: the boxes slide rather than tumble.
PhysicsBody::PhysicsBody(const glm::vec3& position, int bodyId, const glm::vec3& halfExtents)
    : shape(new btBoxShape(btVector3(halfExtents.x, halfExtents.y, halfExtents.z))),
      startTransform(translationTransform(position)), id(bodyId) {
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(0, inertia);
    rigidBody = makeRigidBody(shape, 1, startTransform, motionState, bodyId);
}

// Half extents of 50, 0 and 50 give a flat ground 100 by 100 units, centred on the world origin.
PhysicsBody::PhysicsBody()
    : shape(new btBoxShape(btVector3(50, 0, 50))), startTransform(translationTransform(glm::vec3(0.0f))),
      id(5) {
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(0, inertia);
    rigidBody = makeRigidBody(shape, 0, startTransform, motionState, id);
}

// The rigid body points at this shape, so it has to be deleted before its record, as
// PhysicsWorld::teardown does.
PhysicsBody::~PhysicsBody() {
    releaseShape(shape);
}
