#pragma once
// Shapes and rigid bodies made from scene objects, shared by the body records.
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "scene/scene_object.h"

// The object's triangle mesh, or an empty shape when it has no whole triangle (a model that
// failed to load): Bullet cannot build a BVH over zero triangles.
btCollisionShape* makeObjectShape(const tovu::scene::LoadedObject* object);

// Deletes a shape made above together with its triangle mesh.
void releaseShape(btCollisionShape* shape);

// A body at `position` with identity rotation, zero local inertia and `id` in its user pointer.
btRigidBody* makeRigidBody(btCollisionShape* shape, btScalar mass, const btTransform& start,
                           btDefaultMotionState*& motionState, int id);

btTransform translationTransform(const glm::vec3& position);
