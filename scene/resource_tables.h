#pragma once
// What buildScene loads before the level: programs, textures and mesh templates, in order.
#include <array>
#include <string>
#include <vector>

#include "scene/level.h"

struct ProgramRow {
    ShaderProgram* Level::*member;
    const char* vertexPath;
    const char* fragmentPath;
};

// A texture of its own name, or room `room`'s riddle wall texture.
struct TextureRow {
    Texture* Level::*member;
    const char* path;
    int riddleWallOfRoom = 0; // 1 to 6 where member is null
};

// The slot a row's texture is kept in.
Texture** textureSlot(Level& level, const TextureRow& row);

// The first row of the texture table that reads the same file as row `index` (`index` itself when
// no row before it does). Rows of one file share one texture: the file is read and stored once.
std::size_t firstRowReading(std::size_t index);

// The largest side an image's texture is made at: the finer levels of its mipmap chain are left
// out. A file without a row keeps every level.
struct TextureSizeRow {
    const char* path;
    int largestSide;
};

// The largest side `path`'s texture keeps, or 0 for all its levels.
int largestTextureSide(const std::string& path);

struct TemplateRow {
    MeshData* Level::*member;
    const char* path;
};

extern const std::array<ProgramRow, 9> programTable;
extern const std::array<TextureRow, 30> textureTable;
extern const std::array<TemplateRow, 8> templateTable;
extern const std::array<TextureSizeRow, 6> textureSizeTable;
