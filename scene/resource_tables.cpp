#include "scene/resource_tables.h"
#include "scene/table_rows.h"

constexpr std::array<ProgramRow, 9> programTable = {{
    {&Level::normalsProgram, "Shaders/normals.vert", "Shaders/normals.frag"},
    {&Level::whiteProgram, "Shaders/normals.vert", "Shaders/white.frag"},
    {&Level::bloomProgram, "Shaders/bloom.vert", "Shaders/bloom.frag"},
    {&Level::depthProgram, "Shaders/DepthRTT.vertexshader", "Shaders/DepthRTT.fragmentshader"},
    {&Level::normals6Program, "Shaders/normals6.vert", "Shaders/normals6.frag"},
    {&Level::textProgram, "Shaders/text.vert", "Shaders/text.frag"},
    {&Level::normals1Program, "Shaders/normals1.vert", "Shaders/normals1.frag"},
    {&Level::spotAmbientProgram, "Shaders/normals6.vert", "Shaders/spot_ambient.frag"},
    {&Level::spotUnshadowedProgram, "Shaders/normals6.vert", "Shaders/spot_unshadowed.frag"},
}};

constexpr std::array<TextureRow, 30> textureTable = {{
    {&Level::emptyWallTexture, "textures/scene_wall_leer.jpg"},
    {&Level::emptyWallTexture2, "textures/scene_wall_leer.jpg"},
    {&Level::ceilingTexture, "textures/scene_wall_leer_11.jpg"},
    {&Level::floorTexture, "textures/floor02x16.jpg"},
    {nullptr, "textures/scene_wall_1.jpg", 1},
    {nullptr, "textures/scene_wall_2.jpg", 2},
    {nullptr, "textures/scene_wall_3.jpg", 3},
    {nullptr, "textures/scene_wall_4.jpg", 4},
    {nullptr, "textures/scene_wall_5.jpg", 5},
    {nullptr, "textures/scene_wall_6.jpg", 6},
    {&Level::cubeTexture, "textures/cube1_texture.jpg"},
    {&Level::cubeRiddleTexture, "textures/cube1_riddle.jpg"},
    {&Level::cubeRiddleTexture2, "textures/cube2b_riddle.jpg"},
    {&Level::starTexture, "textures/yellow.jpg"},
    {&Level::stepTexture, "textures/wall07.jpg"},
    {&Level::notebookTexture, "textures/Notebook Color.jpg"},
    {&Level::notebookOnTexture, "textures/Notebook Color1.jpg"},
    {&Level::monkeyTexture, "textures/bark.jpg"},
    {&Level::canTexture, "textures/canEdit.jpg"},
    {&Level::deskTexture, "textures/marble07.jpg"},
    {&Level::treeTexture, "textures/bark08.jpg"},
    {&Level::treeNormalsTexture, "textures/treeNormals.png"},
    {&Level::clockTexture, "textures/clockTex.jpg"},
    {&Level::skeletonTexture, "textures/skeleton diffuse.png"},
    {&Level::ballTexture, "textures/soccer_ball_diffuse.bmp"},
    {&Level::glassTexture, "textures/white.jpg"},
    {&Level::sodaCanTexture, "textures/7up.jpg"},
    {&Level::carvedNormalTexture, "textures/carvedNormalMap.png"},
    {&Level::barkNormalTexture, "textures/bark08normal.jpg"},
    {&Level::sodaCanNormalTexture, "textures/7_up_normals.jpg"},
}};

constexpr std::array<TemplateRow, 8> templateTable = {{
    {&Level::starMesh, "objects/star.obj"},
    {&Level::stepMesh, "objects/stepi.obj"},
    {&Level::boxMesh, "objects/cube1.obj"},
    {&Level::riddleCubeMesh, "objects/newCube.obj"},
    {&Level::door1Mesh, "objects/scene_uv_door1.obj"},
    {&Level::door2Mesh, "objects/scene_uv_door2.obj"},
    {&Level::wall1Mesh, "objects/scene_uv_wall1.obj"},
    {&Level::wall2Mesh, "objects/scene_uv_wall2.obj"},
}};

// Returns the slot's address so that the caller can store the texture in it; the address belongs
// to the given level.
Texture** textureSlot(Level& level, const TextureRow& row) {
    if (row.member)
        return &(level.*row.member);
    // Rooms count from 1, so the row for room 4 uses entry 3.
    return &level.riddleWallTextures[std::size_t(row.riddleWallOfRoom - 1)];
}

// Measured over the walkthrough at 1280 x 768 and at 1920 x 1080 (bench/texture_use_bench):
// no frame samples a level larger than this, so leaving the larger ones out changes no pixel
// of it. White is one colour at every level; the tree's own normal map is never bound.
constexpr std::array<TextureSizeRow, 6> textureSizeTable = {{
    {"textures/7up.jpg", 512},
    {"textures/7_up_normals.jpg", 512},
    {"textures/clockTex.jpg", 256},
    {"textures/carvedNormalMap.png", 256},
    {"textures/white.jpg", 1},
    {"textures/treeNormals.png", 1},
}};

std::size_t firstRowReading(std::size_t index) {
    for (std::size_t earlier = 0; earlier < index; ++earlier)
        if (std::string(textureTable[earlier].path) == textureTable[index].path)
            return earlier;
    return index;
}

int largestTextureSide(const std::string& path) {
    for (const TextureSizeRow& row : textureSizeTable)
        if (path == row.path)
            return row.largestSide;
    return 0;
}

// Each row names its file: a count above the rows stated would leave an empty row.
static_assert(everyRow(programTable,
                       [](const ProgramRow& row) { return row.vertexPath && row.fragmentPath; }));
static_assert(everyRow(textureTable, [](const TextureRow& row) { return row.path != nullptr; }));
static_assert(everyRow(templateTable, [](const TemplateRow& row) { return row.path != nullptr; }));
static_assert(everyRow(textureSizeTable, [](const TextureSizeRow& row) { return row.path != nullptr; }));
