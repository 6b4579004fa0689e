#pragma once
// A door: a kinematic triangle mesh until picked, with the matrix it is drawn with.
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "scene/scene_object.h"

class DoorBody {
  public:
    DoorBody(tovu::scene::LoadedObject* object, const glm::vec3& position, int id);
    ~DoorBody(); // releases the shape; the world deletes the body and its motion state
    DoorBody(const DoorBody&) = delete;
    DoorBody& operator=(const DoorBody&) = delete;

    btRigidBody* getRigidBody() const { return rigidBody; }
    int getId() const { return id; }
    glm::mat4 getModelMatrix() const { return modelMatrix; }
    void updateModelMatrix();
    void rotate(float x, float y, float z, float angle);
    void applyDoorMaterial();

    btTransform transform;
    btCollisionShape* shape = nullptr;
    btDefaultMotionState* motionState = nullptr;
    btRigidBody* rigidBody = nullptr;
    int id = 0;
    glm::vec3 restPosition{0.0f}; // where it was placed
    glm::mat4 modelMatrix{1.0f};
};
