#pragma once
// Procedural surface pictures: plaster, ceiling, floor tiles, planks, crate boards, marble,
// carved wood, tree bark with foliage, and plain colours. All tile where their surface repeats.
#include "assetgen/image.h"

#include <cstdint>

Image plasterTexture(int size);
Image ceilingTexture(int size);
Image floorTileTexture(int size);
Image stepPlankTexture(int size);
Image crateTexture(int size);
Image marbleTexture(int size);
Image carvedWoodTexture(int size);
Image goldTexture(int size);
Image whiteTexture(int size);

// Painted wooden board filling a rectangle, its grain along its long side.
void paintBoard(Image& image, float x0, float y0, float x1, float y1, glm::vec3 tone, std::uint32_t seed);

// The tree's image: bark in the bottom half (v 0 to 0.5), leaves in the top half (v 0.5 to 1),
// with the height field its normal map is made from.
struct TreeAtlas {
    Image colour;
    Field height;
};
TreeAtlas treeAtlas(int size);
