#pragma once
// The level: seventy objects, one row each, in creation order.
#include <glm/glm.hpp>
#include <vector>

#include "scene/scene.h"

enum class MeshSource {
    File,             // reads its own model
    FileWithTangents, // reads its own model with a tangent frame for normal mapping
    Template,         // copies the arrays of a mesh template
};

using ObjectList = std::vector<LoadedObject*>;

struct LevelRow {
    LoadedObject** global; // null when the object is reached only through its list
    MeshSource source;
    const char* path;        // for File and FileWithTangents
    MeshData** meshTemplate; // for Template
    ShaderProgram** program; // where the vertex attribute locations are looked up
    Texture** texture;       // null leaves the object without one (steps get theirs afterwards)
    const char* ownTexture;  // a texture made for this object alone, right after it
    glm::vec3 position;      // the model matrix is this translation
    ObjectList* list;        // null when the object joins no list
    double timeBonus;        // seconds a star grants; 0 sets nothing
};

extern const std::vector<LevelRow> levelTable;
