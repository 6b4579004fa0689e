#pragma once
// Writes a game's mix, as the loopback device renders it, to a 16-bit stereo WAV file.
#include <cstdint>
#include <string>
#include <vector>

typedef struct sf_private_tag SNDFILE;

class MixRecorder {
  public:
    MixRecorder(const std::string& path, int sampleRate);
    ~MixRecorder(); // closes the file, whose header then holds the length
    MixRecorder(const MixRecorder&) = delete;
    MixRecorder& operator=(const MixRecorder&) = delete;

    bool isOpen() const { return file != nullptr; }
    void write(const std::vector<std::int16_t>& interleaved);
    // Closes the file; false when any write or the close failed (a full disk).
    bool close();
    const std::string& problem() const { return failure; } // why, once open, write or close failed

  private:
    SNDFILE* file = nullptr;
    std::string failure;
};
