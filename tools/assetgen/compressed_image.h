#pragma once
// The compressed mipmap chain written beside an image the generator made (`wall.jpg` ->
// `wall.ktx`), so the game uploads blocks instead of decoding the image and filtering its levels.
#include <string>

// Reads the image at `imagePath` back as the game decodes it (its own levels filtered as the game
// filters them), compresses every level to BC1 with libsquish and writes the chain with the hash
// of the image's bytes. The same image gives the same file. False when anything failed; the old
// chain then stays.
bool writeCompressedChain(const std::string& imagePath);
