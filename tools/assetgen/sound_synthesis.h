#pragma once
// The game's sounds, made from noise, envelopes, filters and a few partials. Every sound is a
// pure function of the code: the same samples on every run.
#include <functional>
#include <string>
#include <vector>

constexpr int soundSampleRate = 22050;

// Mono samples in [-1, 1] at soundSampleRate.
using Samples = std::vector<float>;

struct SoundFile {
    std::string name; // under sounds/
    std::function<Samples()> make;
};

std::vector<SoundFile> soundFiles();
