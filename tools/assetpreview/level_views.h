#pragma once
// Views of the furnished level as the game draws it: a spot in each room and at the doors, and
// the level from above without its ceiling.
#include <string>
#include <vector>

#include "render/window_picture.h"

class GameProgram;

constexpr int levelViewWidth = 1024;
constexpr int levelViewHeight = 640;

struct LevelPicture {
    std::string name; // the file's name without ".png"
    Picture picture;
};

// Each view of the level, drawn by the game's renderer into the current window (at least
// levelViewWidth x levelViewHeight) and read back.
std::vector<LevelPicture> levelPictures(GameProgram& program);
