#pragma once
// The images start-up turns into textures (StartUpReading decodes them ahead), and the memory
// start-up leaves behind.
#include <string>
#include <vector>

// Every image start-up reads, in the order it makes their textures.
std::vector<std::string> startUpImagePaths();

// Once start-up is over, and once a game is gone: hands the memory freed meanwhile (decoded
// images, parsed models, a whole level) back to the system, which the heap would otherwise keep
// for reuse.
void handBackFreedMemory();
