#pragma once
// The models the level is made of, as the level table places them: each file once, with the
// first row that uses it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct LevelModel {
    std::string path;  // as the level table names it, inside the assets directory
    bool withTangents; // read as the game reads it
    std::size_t row;   // the first row of the level table that places it
};

std::vector<LevelModel> levelModels();

// The level's model at `path` (e.g. "objects/star.obj"), or nothing when no row places it.
std::optional<LevelModel> findLevelModel(const std::string& path);
