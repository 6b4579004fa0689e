#pragma once
// A rigid body with its shape and motion state: static meshes, the ground and dynamic boxes.
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "scene/scene_object.h"

// Triangle-mesh shape from an object's positions taken three at a time (indices ignored).
btBvhTriangleMeshShape* makeTriangleMeshShape(const tovu::scene::LoadedObject* object);

class PhysicsBody {
  public:
    PhysicsBody(tovu::scene::LoadedObject* object, const glm::vec3& position, int id); // static mesh, mass 0
    PhysicsBody(const glm::vec3& position, int id, const glm::vec3& halfExtents);      // dynamic box, mass 1
    PhysicsBody();                                                                     // ground, id 5
    ~PhysicsBody(); // releases the shape; the world deletes the body and its motion state
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    btRigidBody* getRigidBody() const { return rigidBody; }
    int getId() const { return id; }
    void setFriction(float friction) { rigidBody->setFriction(friction); }
    void setRestitution(float restitution) { rigidBody->setRestitution(restitution); }

    btCollisionShape* shape = nullptr;
    btTransform startTransform;
    btDefaultMotionState* motionState = nullptr;
    btRigidBody* rigidBody = nullptr;
    int id = 0;
};
