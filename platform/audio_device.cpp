#include "platform/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// OpenAL Soft and ALSA report a missing sound card on standard error in many lines of their
// own; the game says it once in its own words instead.
ALCdevice* openDefaultQuietly() {
    // Flushing before the switch lets earlier text reach the real standard error; the flush after
    // opening sends the device's own text to /dev/null.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    // Redirects only when the old descriptor was saved, since otherwise it could not be restored.
    if (saved >= 0 && devNull >= 0)
        dup2(devNull, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (devNull >= 0)
        close(devNull);
    return device;
}

// The game plays no effects: each of OpenAL's 256 voices would keep state for two effect sends
// all the same, some 0.8 MB in all.
const ALCint withoutEffectSends[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};

// On failure the device stays open, and closing it is left to the caller.
ALCcontext* makeCurrentContext(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context))
        return context;
    if (context)
        alcDestroyContext(context);
    return nullptr;
}

} // namespace

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, int rate, double start)
    : device(device), context(context), loopback(loopback), rate(rate), start(start) {}

std::unique_ptr<AudioDevice> AudioDevice::openDefault() {
    ALCdevice* device = openDefaultQuietly();
    if (!device)
        return nullptr;
    ALCcontext* context = makeCurrentContext(device, withoutEffectSends);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context, false, frequency, 0.0));
}

std::unique_ptr<AudioDevice> AudioDevice::openLoopback(int sampleRate, double startSeconds) {
    auto openLoopbackDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopbackDevice)
        return nullptr;
    ALCdevice* device = openLoopbackDevice(nullptr);
    if (!device)
        return nullptr;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = makeCurrentContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context, true, sampleRate, startSeconds));
}

// A context should not be current when it is destroyed, and alcCloseDevice fails while the device
// still has contexts, so the order matters.
AudioDevice::~AudioDevice() {
    if (alcGetCurrentContext() == context)
        alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void AudioDevice::renderUntil(double seconds) {
    if (!loopback)
        return;
    double due = std::llround((seconds - start) * double(rate));
    if (due <= double(rendered))
        return;
    auto frames = static_cast<std::size_t>(due - double(rendered));
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    chunk.assign(frames * 2, 0);
    renderSamples(device, chunk.data(), ALCsizei(frames));
    rendered += frames;
    if (sink)
        sink(chunk);
}

// Once frames are mixed, moving start would put the due count out of step with rendered.
void AudioDevice::restartClock(double seconds) {
    if (rendered == 0)
        start = seconds;
}
