#pragma once
// The images start-up turns into textures, decoded ahead on worker threads (one per core) from
// before the window opens, so that decoding overlaps opening the window and uploading.
#include <memory>
#include <string>
#include <vector>

class Texture;

// Every image start-up reads, in the order it makes their textures.
std::vector<std::string> startUpImagePaths();

// Starts reading ahead, unless a read-ahead is under way that nothing has been taken from yet
// (an earlier, part-used one is dropped first).
void startReadingStartUpImages();

// A texture from the read-ahead where it holds `path` next, else read now; prints the same lines
// either way, at the moment the texture is made.
std::unique_ptr<Texture> makeStartUpTexture(const std::string& path);

// Drops what was read ahead and not taken, and ends the reading threads.
void stopReadingStartUpImages();

// Once start-up is over, and once a game is gone: hands the memory freed meanwhile (decoded
// images, parsed models, a whole level) back to the system, which the heap would otherwise keep
// for reuse.
void handBackFreedMemory();
