#pragma once
// The sound device the game plays through, owned by the platform like the window. Opening it
// makes its OpenAL context current; the sound code then only talks to OpenAL.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

class AudioDevice {
  public:
    // The system's default device, or null when it has none (a server, a virtual display).
    static std::unique_ptr<AudioDevice> openDefault();
    // OpenAL Soft's loopback device: mixes stereo 16-bit samples only when asked to, so a
    // virtual clock decides how many there are. `startSeconds` is the clock's time of sample 0.
    static std::unique_ptr<AudioDevice> openLoopback(int sampleRate, double startSeconds);
    ~AudioDevice(); // releases the context and closes the device
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Loopback only: mixes every sample up to the clock time `seconds` and hands them to the
    // sink (interleaved left, right). Earlier times than already mixed mix nothing.
    void renderUntil(double seconds);
    // Moves the time of sample 0, while nothing has been mixed yet (a clock first read late).
    void restartClock(double seconds);
    std::function<void(const std::vector<std::int16_t>&)> sink;

    bool isLoopback() const { return loopback; }
    int sampleRate() const { return rate; }
    std::uint64_t framesRendered() const { return rendered; }
    double startSeconds() const { return start; }

  private:
    AudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, int rate, double start);
    ALCdevice* device;
    ALCcontext* context;
    bool loopback;
    int rate;
    double start;
    std::uint64_t rendered = 0;
    std::vector<std::int16_t> chunk;
};

// Where a recorded or scripted game's mix goes: set by the demo tool for --audio.
using AudioSink = std::function<void(const std::vector<std::int16_t>&)>;
