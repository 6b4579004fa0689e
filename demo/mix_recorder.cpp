#include "demo/mix_recorder.h"

#include <sndfile.h>

MixRecorder::MixRecorder(const std::string& path, int sampleRate) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        failure = sf_strerror(nullptr);
}

MixRecorder::~MixRecorder() {
    close();
}

void MixRecorder::write(const std::vector<std::int16_t>& interleaved) {
    if (file && failure.empty() &&
        sf_write_short(file, interleaved.data(), sf_count_t(interleaved.size())) !=
            sf_count_t(interleaved.size()))
        failure = sf_strerror(file);
}

bool MixRecorder::close() {
    if (file && sf_close(file) != 0 && failure.empty())
        failure = "the file could not be closed";
    file = nullptr;
    return failure.empty();
}
