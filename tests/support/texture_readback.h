#pragma once
// What a texture holds, read back from the driver.
#include <vector>

class Texture;

// Level 0 as red, green, blue bytes, rows bottom first.
std::vector<unsigned char> texelsOf(const Texture& texture);

// The internal format the driver keeps level 0 in.
int levelZeroInternalFormat(const Texture& texture);
