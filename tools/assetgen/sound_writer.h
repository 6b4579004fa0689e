#pragma once
// Writes mono samples as 16-bit FLAC through libsndfile: lossless, so the file is the same
// bytes on every run, and small for short, quiet sounds.
#include "assetgen/sound_synthesis.h"

bool writeSound(const std::string& path, const Samples& samples);
