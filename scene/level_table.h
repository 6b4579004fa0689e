#pragma once
// The level: seventy objects, one row each, in creation order.
#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "scene/level.h"

enum class MeshSource {
    File,             // reads its own model
    FileWithTangents, // reads its own model with a tangent frame for normal mapping
    Template,         // copies the arrays of a mesh template
};

// Where a row's object is named in the level: a member of its own, or room `room`'s entry of
// a per-room array; neither when it is reached only through its list.
struct ObjectName {
    LoadedObject* Level::*member = nullptr;
    PerRoom Level::*perRoom = nullptr;
    int room = 0; // 1 to 6
};

struct LevelRow {
    ObjectName name;
    MeshSource source;
    const char* path;                  // for File and FileWithTangents
    MeshData* Level::*meshTemplate;    // for Template
    ShaderProgram* Level::*program;    // where the vertex attribute locations are looked up
    Texture* Level::*texture;          // null leaves the object without one (steps get theirs afterwards)
    const char* ownTexture;            // a texture made for this object alone, right after it
    glm::vec3 position;                // the model matrix is this translation
    ObjectList Level::*list;           // null when the object joins no list
    double timeBonus;                  // seconds a star grants; 0 for every other row
};

constexpr std::size_t levelRowCount = 70;
extern const std::array<LevelRow, levelRowCount> levelTable;

// The seconds each room's star grants, from its row.
std::array<double, levelRoomCount> starTimeBonuses();

// The slot a row's object is named by, or null.
LoadedObject** namedSlot(Level& level, const ObjectName& name);
