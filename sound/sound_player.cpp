#include "sound/sound_player.h"
#include "sound/sound_file.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <array>
#include <iostream>

namespace {

// Level units: full loudness within 1.5, half at 3, a quarter at 6.
constexpr float referenceDistance = 1.5f;
constexpr float roomToneGain = 0.35f;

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

} // namespace

SoundPlayer::SoundPlayer() {
    if (!audioContextCurrent())
        return;
    for (int i = 0; i < soundCount; ++i)
        buffers[std::size_t(i)] = loadBuffer(soundFileName(Sound(i)));
    alGenSources(sourceCount, sources.data());
    for (ALuint source : sources) {
        alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
        chooseBestResampler(source);
    }
    alGenSources(1, &roomToneSource);
    chooseBestResampler(roomToneSource);
    loaded = true;
}

SoundPlayer::~SoundPlayer() {
    if (!loaded || !audioContextCurrent())
        return;
    alSourceStopv(sourceCount, sources.data());
    alSourceStop(roomToneSource);
    alDeleteSources(sourceCount, sources.data());
    alDeleteSources(1, &roomToneSource);
    for (ALuint buffer : buffers)
        if (buffer)
            alDeleteBuffers(1, &buffer);
}

// A source that is not playing, or 0 when every one is busy (the new sound is dropped).
ALuint SoundPlayer::freeSource() const {
    for (ALuint source : sources) {
        ALint playing = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &playing);
        if (playing != AL_PLAYING)
            return source;
    }
    return 0;
}

void SoundPlayer::playFrom(Sound sound, bool placed, const glm::vec3& position) {
    if (!loaded || buffers[std::size_t(sound)] == 0)
        return;
    ALuint source = freeSource();
    if (source == 0)
        return;
    alSourcei(source, AL_BUFFER, ALint(buffers[std::size_t(sound)]));
    alSourcei(source, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    glm::vec3 where = placed ? position : glm::vec3(0.0f);
    alSource3f(source, AL_POSITION, where.x, where.y, where.z);
    alSourcePlay(source);
}

void SoundPlayer::playAt(Sound sound, const glm::vec3& position) {
    playFrom(sound, true, position);
}

void SoundPlayer::playFlat(Sound sound) {
    playFrom(sound, false, glm::vec3(0.0f));
}

void SoundPlayer::startRoomTone() {
    ALuint buffer = buffers[std::size_t(Sound::RoomTone)];
    if (!loaded || buffer == 0)
        return;
    ALint playing = 0;
    alGetSourcei(roomToneSource, AL_SOURCE_STATE, &playing);
    if (playing == AL_PLAYING)
        return;
    alSourcei(roomToneSource, AL_BUFFER, ALint(buffer));
    alSourcei(roomToneSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(roomToneSource, AL_LOOPING, AL_TRUE);
    alSourcef(roomToneSource, AL_GAIN, roomToneGain);
    alSourcePlay(roomToneSource);
}

void SoundPlayer::placeListener(const glm::vec3& position, const glm::vec3& viewDirection, const glm::vec3& up) {
    if (!loaded)
        return;
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    const ALfloat orientation[6] = {viewDirection.x, viewDirection.y, viewDirection.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void SoundPlayer::setMasterVolume(float volume) {
    if (!loaded)
        return;
    alListenerf(AL_GAIN, volume);
}

// Sources that are playing stop where they are, and go on from there when resumed; the others
// stay as they are.
void SoundPlayer::stop() {
    if (!loaded)
        return;
    alSourceStopv(sourceCount, sources.data());
    alSourceStop(roomToneSource);
}

void SoundPlayer::pause() {
    if (!loaded)
        return;
    alSourcePausev(sourceCount, sources.data());
    alSourcePause(roomToneSource);
}

void SoundPlayer::resume() {
    if (!loaded)
        return;
    auto resumeOne = [](ALuint source) {
        ALint now = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &now);
        if (now == AL_PAUSED)
            alSourcePlay(source);
    };
    for (ALuint source : sources)
        resumeOne(source);
    resumeOne(roomToneSource);
}
