#include "scene/level.h"

#include "gl/shader_program.h"
#include "gl/texture.h"
#include "scene/resource_tables.h"

Level::Level() = default;

Level::~Level() {
    // Objects first: they point at the templates' users, the textures and the programs.
    objects.clear();
    meshes.clear();
    textures.clear();
    programs.clear();
}

void Level::releaseUploadedCopies() {
    for (const std::unique_ptr<LoadedObject>& object : objects)
        object->releaseDrawOnlyArrays();
    for (const TemplateRow& row : templateTable)
        this->*row.member = nullptr;
    meshes.clear();
}

// The pointer returned is to the heap object, not to the vector's element, so later growth leaves
// it valid.
ShaderProgram* Level::keep(std::unique_ptr<ShaderProgram> program) {
    programs.push_back(std::move(program));
    return programs.back().get();
}

Texture* Level::keep(std::unique_ptr<Texture> texture) {
    textures.push_back(std::move(texture));
    return textures.back().get();
}

MeshData* Level::keep(std::unique_ptr<MeshData> mesh) {
    meshes.push_back(std::move(mesh));
    return meshes.back().get();
}

LoadedObject* Level::keep(std::unique_ptr<LoadedObject> object) {
    objects.push_back(std::move(object));
    return objects.back().get();
}
