#include "app/scene_builder.h"
#include "app/start_up_images.h"
#include "app/start_up_models.h"
#include "physics/interaction_handler.h"
#include "physics/physics_world.h"
#include "gl/gl.h"
#include "render/debug_drawer.h"
#include "render/render_setup.h"
#include "gl/shader_program.h"
#include "gl/texture.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"
#include "scene/scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

void buildPrograms() {
    for (const ProgramRow& row : programTable)
        *row.global = new ShaderProgram(row.vertexPath, row.fragmentPath);
}

void loadTextures() {
    for (const TextureRow& row : textureTable)
        *row.global = makeStartUpTexture(row.path);
}

void loadTemplates() {
    for (const TemplateRow& row : templateTable)
        *row.global = new MeshData(takeStartUpModel({row.path, false}));
}

LoadedObject* createObject(const LevelRow& row) {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), row.position);
    ShaderProgram* program = *row.program;
    switch (row.source) {
    case MeshSource::File:
        return new LoadedObject(matrix, program, takeStartUpModel({row.path, false}));
    case MeshSource::FileWithTangents:
        return new LoadedObject(matrix, program, takeStartUpModel({row.path, true}));
    case MeshSource::Template:
        break;
    }
    const MeshData& mesh = **row.meshTemplate;
    return new LoadedObject(matrix, program, mesh.copyIndices(), mesh.copyPositions(), mesh.copyUvs(),
                            mesh.copyNormals(), mesh.copyParts());
}

void placeObject(const LevelRow& row) {
    LoadedObject* object = createObject(row);
    if (row.global)
        *row.global = object;
    if (row.list)
        row.list->push_back(object);
    if (row.texture)
        object->setTexture(*row.texture);
    if (row.ownTexture)
        object->setTexture(makeStartUpTexture(row.ownTexture)); // lives until the process ends
    if (row.timeBonus != 0.0)
        object->setTimeBonus(row.timeBonus);
}

void buildLevel() {
    for (const LevelRow& row : levelTable)
        placeObject(row);
    // The steps share one texture, handed out once they all exist.
    for (LoadedObject* step : stepObjects)
        step->setTexture(stepTexture);
}

void buildPhysics() {
    physicsWorld = new PhysicsWorld();
    physicsWorld->debugDrawer = &physicsDebugDrawer;
    physicsWorld->initPhysics();
    registerPhysicsBodies();
    interactionHandler = new InteractionHandler(physicsWorld);
}

} // namespace

void buildScene() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    buildPrograms();
    loadTextures();
    loadTemplates();
    buildLevel();
    stopReadingStartUpImages(); // every image and model is taken by now
    stopReadingStartUpModels();
    buildPhysics();
    setUpRenderResources();
}
