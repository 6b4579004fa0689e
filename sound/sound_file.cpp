#include "sound/sound_file.h"
#include "platform/regular_file.h"

#include <sndfile.h>

namespace {

// Ours last a few seconds at 22 kHz; a header claiming more than this is not believed.
constexpr sf_count_t maxSeconds = 10 * 60;
constexpr int maxSampleRate = 96000;
constexpr int maxChannels = 8;
// Compressed, ours take a few kilobytes each.
constexpr std::uintmax_t maxSoundFileBytes = 64 << 20;
constexpr sf_count_t framesPerRead = 4096;

std::string headerProblem(const SF_INFO& info) {
    if (info.channels <= 0 || info.frames <= 0 || info.samplerate <= 0)
        return "no samples";
    if (info.channels > maxChannels || info.samplerate > maxSampleRate)
        return std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) +
               " Hz, more than " + std::to_string(maxChannels) + " at " + std::to_string(maxSampleRate);
    if (info.frames / info.samplerate >= maxSeconds)
        return "lasts " + std::to_string(info.frames / info.samplerate) + " s, longer than " +
               std::to_string(maxSeconds) + " s";
    return {};
}

// Channels averaged, a block at a time, so only the mono samples are ever held whole.
bool readMono(SNDFILE* file, const SF_INFO& info, SoundSamples& samples) {
    std::vector<short> block(std::size_t(framesPerRead * info.channels));
    while (sf_count_t(samples.mono.size()) < info.frames) {
        sf_count_t got = sf_readf_short(file, block.data(), framesPerRead);
        if (got <= 0)
            break;
        for (sf_count_t frame = 0; frame < got; ++frame) {
            int sum = 0;
            for (int channel = 0; channel < info.channels; ++channel)
                sum += block[std::size_t(frame * info.channels + channel)];
            samples.mono.push_back(std::int16_t(sum / info.channels));
        }
    }
    return sf_error(file) == 0;
}

} // namespace

bool readSoundFile(const std::string& path, SoundSamples& samples, std::string& reason) {
    // libsndfile would wait for ever on a pipe; a missing file it reports itself.
    FileCheck check = checkRegularFile(path, maxSoundFileBytes);
    if (check.exists && !check.problem.empty()) {
        reason = check.problem;
        return false;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        reason = sf_strerror(nullptr);
        return false;
    }
    reason = headerProblem(info);
    if (!reason.empty()) {
        sf_close(file);
        return false;
    }
    samples.mono.clear();
    bool read = readMono(file, info, samples);
    std::string errorText = read ? "" : sf_strerror(file);
    sf_close(file);
    if (!read || samples.mono.empty()) {
        reason = read ? "no samples" : errorText;
        samples.mono.clear();
        return false;
    }
    samples.sampleRate = info.samplerate;
    return true;
}
