#include "sound/sound_player.h"
#include "sound/sound_file.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <array>
#include <iostream>

namespace {

const char* const fileNames[soundCount] = {
    "sounds/footstep.flac",    "sounds/landing.flac",     "sounds/click.flac",
    "sounds/riddle-chime.flac", "sounds/star-chime.flac",  "sounds/door-creak.flac",
    "sounds/monkey-reply.flac", "sounds/laptop-beep.flac", "sounds/tick.flac",
    "sounds/game-over.flac",    "sounds/fanfare.flac",     "sounds/room-tone.flac",
};

// Enough for every sound that can overlap: steps, a door, chimes, ticks and the ending.
constexpr int sourceCount = 16;
// Level units: full loudness within 1.5, half at 3, a quarter at 6.
constexpr float referenceDistance = 1.5f;
constexpr float roomToneGain = 0.35f;

struct SoundState {
    bool loaded = false;
    std::array<ALuint, soundCount> buffers{};
    std::array<ALuint, sourceCount> sources{};
    ALuint roomToneSource = 0;
};
SoundState state;

// The files hold 22050 samples a second; the device mixes at its own rate, usually twice that.
// Linear interpolation (OpenAL Soft's default) leaves a mirror image of every partial above
// 11 kHz; the last resampler it lists is its best band-limited one, which leaves none.
void chooseBestResampler(ALuint source) {
    if (!alIsExtensionPresent("AL_SOFT_source_resampler"))
        return;
    ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    if (count > 0)
        alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, count - 1);
}

bool audioContextCurrent() {
    return alcGetCurrentContext() != nullptr;
}

ALuint loadBuffer(const char* fileName) {
    SoundSamples samples;
    std::string reason;
    if (!readSoundFile(fileName, samples, reason)) {
        std::cerr << "Failed to load sound file: " << fileName << " (" << reason << ")\n";
        return 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.mono.data(), ALsizei(samples.mono.size() * 2),
                 samples.sampleRate);
    return buffer;
}

// A source that is not playing, or 0 when every one is busy (the new sound is dropped).
ALuint freeSource() {
    for (ALuint source : state.sources) {
        ALint playing = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &playing);
        if (playing != AL_PLAYING)
            return source;
    }
    return 0;
}

void playFrom(Sound sound, bool placed, const glm::vec3& position) {
    if (!state.loaded || state.buffers[int(sound)] == 0)
        return;
    ALuint source = freeSource();
    if (source == 0)
        return;
    alSourcei(source, AL_BUFFER, ALint(state.buffers[int(sound)]));
    alSourcei(source, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    glm::vec3 where = placed ? position : glm::vec3(0.0f);
    alSource3f(source, AL_POSITION, where.x, where.y, where.z);
    alSourcePlay(source);
}

} // namespace

const char* soundFileName(Sound sound) {
    return fileNames[int(sound)];
}

void loadSounds() {
    if (state.loaded || !audioContextCurrent())
        return;
    for (int i = 0; i < soundCount; ++i)
        state.buffers[std::size_t(i)] = loadBuffer(fileNames[i]);
    alGenSources(sourceCount, state.sources.data());
    for (ALuint source : state.sources) {
        alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
        chooseBestResampler(source);
    }
    alGenSources(1, &state.roomToneSource);
    chooseBestResampler(state.roomToneSource);
    state.loaded = true;
}

void releaseSounds() {
    if (!state.loaded)
        return;
    if (audioContextCurrent()) {
        alSourceStopv(sourceCount, state.sources.data());
        alSourceStop(state.roomToneSource);
        alDeleteSources(sourceCount, state.sources.data());
        alDeleteSources(1, &state.roomToneSource);
        for (ALuint buffer : state.buffers)
            if (buffer)
                alDeleteBuffers(1, &buffer);
    }
    state = SoundState();
}

void playSoundAt(Sound sound, const glm::vec3& position) {
    playFrom(sound, true, position);
}

void playSoundFlat(Sound sound) {
    playFrom(sound, false, glm::vec3(0.0f));
}

void startRoomTone() {
    ALuint buffer = state.buffers[int(Sound::RoomTone)];
    if (!state.loaded || buffer == 0)
        return;
    ALint playing = 0;
    alGetSourcei(state.roomToneSource, AL_SOURCE_STATE, &playing);
    if (playing == AL_PLAYING)
        return;
    alSourcei(state.roomToneSource, AL_BUFFER, ALint(buffer));
    alSourcei(state.roomToneSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(state.roomToneSource, AL_LOOPING, AL_TRUE);
    alSourcef(state.roomToneSource, AL_GAIN, roomToneGain);
    alSourcePlay(state.roomToneSource);
}

void placeListener(const glm::vec3& position, const glm::vec3& viewDirection, const glm::vec3& up) {
    if (!state.loaded)
        return;
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    const ALfloat orientation[6] = {viewDirection.x, viewDirection.y, viewDirection.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void setMasterVolume(float volume) {
    if (!state.loaded)
        return;
    alListenerf(AL_GAIN, volume);
}

void stopSounds() {
    if (!state.loaded)
        return;
    alSourceStopv(sourceCount, state.sources.data());
    alSourceStop(state.roomToneSource);
}

// Sources that are playing stop where they are, and go on from there when resumed; the others
// stay as they are.
void pauseSounds() {
    if (!state.loaded)
        return;
    alSourcePausev(sourceCount, state.sources.data());
    alSourcePause(state.roomToneSource);
}

void resumeSounds() {
    if (!state.loaded)
        return;
    auto resume = [](ALuint source) {
        ALint now = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &now);
        if (now == AL_PAUSED)
            alSourcePlay(source);
    };
    for (ALuint source : state.sources)
        resume(source);
    resume(state.roomToneSource);
}
