#pragma once
// What buildScene loads before the level: programs, textures and mesh templates, in order.
#include <vector>

#include "scene/scene.h"

struct ProgramRow {
    ShaderProgram** global;
    const char* vertexPath;
    const char* fragmentPath;
};

struct TextureRow {
    Texture** global;
    const char* path;
};

struct TemplateRow {
    MeshData** global;
    const char* path;
};

extern const std::vector<ProgramRow> programTable;
extern const std::vector<TextureRow> textureTable;
extern const std::vector<TemplateRow> templateTable;
