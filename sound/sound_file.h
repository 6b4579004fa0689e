#pragma once
// Reading a sound file (any format libsndfile reads) as mono 16-bit samples.
#include <cstdint>
#include <string>
#include <vector>

struct SoundSamples {
    std::vector<std::int16_t> mono; // channels averaged: OpenAL places only mono sources
    int sampleRate = 0;
};

// False with a reason when the file is missing, empty, unreadable, holds no samples, is no regular
// file, or claims more than ten minutes (read before anything is allocated for it).
bool readSoundFile(const std::string& path, SoundSamples& samples, std::string& reason);
