#include "app/scene_builder.h"
#include "app/program_or_exit.h"
#include "app/start_up_reading.h"
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "gl/texture.h"
#include "physics/physics_world.h"
#include "platform/console.h"
#include "scene/level.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"

#include <glm/gtc/matrix_transform.hpp>
#include <iostream>

namespace {

void buildPrograms(Level& level) {
    for (const ProgramRow& row : programTable)
        level.*row.member = level.keep(buildProgramOrExit(row.vertexPath, row.fragmentPath));
}

// A file read for an earlier row is not read again: its texture is shared, and what reading it
// printed is printed again, so the console shows a line per row as it always has.
void loadTextures(Level& level, StartUpReading& reading) {
    for (std::size_t index = 0; index < textureTable.size(); ++index) {
        Texture** slot = textureSlot(level, textureTable[index]);
        std::size_t first = firstRowReading(index);
        if (first == index) {
            *slot = level.keep(reading.makeTexture(textureTable[index].path));
            continue;
        }
        *slot = *textureSlot(level, textureTable[first]);
        std::cout << (*slot)->consoleText << std::flush;
    }
}

// A model as its object is made: what reading it printed, with a wait at the console after a
// failed import, then its load line.
ParsedMesh takeModel(StartUpReading& reading, const MeshRequest& request) {
    ParsedMesh parsed = reading.takeModel(request);
    reportParse(parsed, waitForKeyAtConsole);
    return parsed;
}

void loadTemplates(Level& level, StartUpReading& reading) {
    for (const TemplateRow& row : templateTable)
        level.*row.member = level.keep(std::make_unique<MeshData>(takeModel(reading, {row.path, false})));
}

std::unique_ptr<LoadedObject> createObject(const Level& level, const LevelRow& row, StartUpReading& reading) {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), row.position);
    ShaderProgram* program = level.*row.program;
    switch (row.source) {
    case MeshSource::File:
        return std::make_unique<LoadedObject>(matrix, program, takeModel(reading, {row.path, false}));
    case MeshSource::FileWithTangents:
        return std::make_unique<LoadedObject>(matrix, program, takeModel(reading, {row.path, true}));
    case MeshSource::Template:
        break;
    }
    const MeshData& mesh = *(level.*row.meshTemplate);
    return std::make_unique<LoadedObject>(matrix, program, mesh.copyIndices(), mesh.copyPositions(),
                                          mesh.copyUvs(), mesh.copyNormals(), mesh.copyParts());
}

void placeObject(Level& level, const LevelRow& row, StartUpReading& reading) {
    LoadedObject* object = level.keep(createObject(level, row, reading));
    if (LoadedObject** slot = namedSlot(level, row.name))
        *slot = object;
    if (row.list)
        (level.*row.list).push_back(object);
    if (row.texture)
        object->setTexture(level.*row.texture);
    if (row.ownTexture)
        object->setTexture(level.keep(reading.makeTexture(row.ownTexture)));
}

} // namespace

std::unique_ptr<Level> buildLevel() {
    StartUpReading onTheSpot(StartUpReading::Mode::OnTheSpot);
    return buildLevel(onTheSpot);
}

std::unique_ptr<Level> buildLevel(StartUpReading& reading) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    auto level = std::make_unique<Level>();
    buildPrograms(*level);
    loadTextures(*level, reading);
    loadTemplates(*level, reading);
    for (const LevelRow& row : levelTable)
        placeObject(*level, row, reading);
    // The steps share one texture, handed out once they all exist.
    for (LoadedObject* step : level->stepObjects)
        step->setTexture(level->stepTexture);
    reading.stop(); // every image and model is taken by now
    return level;
}

std::unique_ptr<PhysicsWorld> buildPhysics(const Level& level) {
    auto world = std::make_unique<PhysicsWorld>();
    world->initPhysics();
    // Needs the world initialised and the level's objects in place, so buildLevel comes first.
    registerPhysicsBodies(*world, level);
    return world;
}
