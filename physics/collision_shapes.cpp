#include "physics/collision_shapes.h"

#include "physics/physics_body.h"

#include <cstdint>

btBvhTriangleMeshShape* makeTriangleMeshShape(const tovu::scene::LoadedObject* object) {
    const std::vector<glm::vec3>& positions = object->positions;
    // Three floats a vertex, as the model has them: Bullet's default pads each to four.
    auto* mesh = new btTriangleMesh(true, false);
    for (std::size_t k = 0; k + 2 < positions.size(); k += 3) {
        const glm::vec3& a = positions[k];
        const glm::vec3& b = positions[k + 1];
        const glm::vec3& c = positions[k + 2];
        mesh->addTriangle(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z), btVector3(c.x, c.y, c.z),
                          false);
    }
    return new btBvhTriangleMeshShape(mesh, true, true);
}

btCollisionShape* makeObjectShape(const tovu::scene::LoadedObject* object) {
    if (object->positions.size() < 3)
        return new btEmptyShape();
    return makeTriangleMeshShape(object);
}

void releaseShape(btCollisionShape* shape) {
    if (!shape)
        return;
    // The shape does not delete its mesh, so the mesh is fetched through it before the shape goes.
    // An empty shape has none, hence the type test.
    if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
        delete static_cast<btBvhTriangleMeshShape*>(shape)->getMeshInterface();
    delete shape;
}

btRigidBody* makeRigidBody(btCollisionShape* shape, btScalar mass, const btTransform& start,
                           btDefaultMotionState*& motionState, int id) {
    motionState = new btDefaultMotionState(start, btTransform::getIdentity());
    // Bullet treats zero local inertia as infinite, so collisions do not spin the body even when
    // it has mass.
    btRigidBody::btRigidBodyConstructionInfo info(mass, motionState, shape, btVector3(0, 0, 0));
    auto* body = new btRigidBody(info);
    // The id itself stands in the pointer's place, not the address of an int.
    body->setUserPointer(reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
    return body;
}

btTransform translationTransform(const glm::vec3& position) {
    btTransform transform;
    transform.setIdentity();
    transform.setOrigin(btVector3(position.x, position.y, position.z));
    return transform;
}
