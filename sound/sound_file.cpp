/*
 * Decodes a whole sound file to 16-bit samples through libsndfile and averages its channels into
 * one, touching the caller's samples only once everything has been read.
 */
#include "sound/sound_file.h"

#include <sndfile.h>

bool readSoundFile(const std::string& path, SoundSamples& samples, std::string& reason) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        reason = sf_strerror(nullptr);
        return false;
    }
    if (info.channels <= 0 || info.frames <= 0 || info.samplerate <= 0) {
        sf_close(file);
        reason = "no samples";
        return false;
    }
    std::vector<short> interleaved(std::size_t(info.frames) * std::size_t(info.channels));
    sf_count_t framesRead = sf_readf_short(file, interleaved.data(), info.frames);
    // The error and its text are taken before sf_close, after which the handle can no longer be
    // asked.
    int error = sf_error(file);
    std::string errorText = error ? sf_strerror(file) : "";
    sf_close(file);
    if (error || framesRead <= 0) {
        reason = error ? errorText : "no samples";
        return false;
    }
    samples.sampleRate = info.samplerate;
    // Sized by the frames really read, which can be fewer than the header announced.
    samples.mono.resize(std::size_t(framesRead));
    for (sf_count_t frame = 0; frame < framesRead; ++frame) {
        int sum = 0;
        for (int channel = 0; channel < info.channels; ++channel)
            sum += interleaved[std::size_t(frame * info.channels + channel)];
        // Integer division drops the fraction towards zero: a stereo frame of 100 and -103 sums to
        // -3 and gives -1.
        samples.mono[std::size_t(frame)] = std::int16_t(sum / info.channels);
    }
    return true;
}
