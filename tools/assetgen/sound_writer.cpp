/*
 * Converts float samples to 16-bit integers and has libsndfile encode them as a mono FLAC file.
 */
#include "assetgen/sound_writer.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sndfile.h>

bool writeSound(const std::string& path, const Samples& samples) {
    SF_INFO info{};
    info.samplerate = soundSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::cerr << "cannot write " << path << ": " << sf_strerror(nullptr) << "\n";
        return false;
    }
    // Rounded here, not by libsndfile, so the integer samples are fixed by this code alone.
    std::vector<short> pcm(samples.size());
    // Clamping comes first because a larger value would not fit a short. For example, 0.5 becomes
    // 16383.5 and rounds to 16384, while -1 becomes -32767.
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = short(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    sf_count_t written = sf_write_short(file, pcm.data(), sf_count_t(pcm.size()));
    sf_close(file);
    // With one channel, items written equal samples, so a short write returns false.
    return written == sf_count_t(pcm.size());
}
