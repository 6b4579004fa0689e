#pragma once
// The game's sounds: loaded into OpenAL buffers when made, played from a small pool of sources,
// released when it goes (before the device closes). Every call does nothing while no audio
// context was current at its making (no device: the game is silent).
#include <array>
#include <glm/glm.hpp>

#include "sound/sound_sink.h"

class SoundPlayer : public SoundSink {
  public:
    // Reads every sound file into a buffer; a file that cannot be read leaves its sound silent
    // and is named in one line on standard error.
    SoundPlayer();
    ~SoundPlayer() override; // stops every source and frees sources and buffers
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void playAt(Sound sound, const glm::vec3& position) override;
    void playFlat(Sound sound) override;
    void startRoomTone() override;
    void placeListener(const glm::vec3& position, const glm::vec3& viewDirection, const glm::vec3& up) override;
    // Between two games: every source stops, the loaded sounds stay for the next game.
    void stop();
    // While the game is paused: what plays stops where it is, and goes on from there on resuming.
    void pause();
    void resume();
    // Every sound's loudness together, 0 to 1 (the listener's gain); 1 until set.
    void setMasterVolume(float volume);

    // Enough for every sound that can overlap: steps, a door, chimes, ticks and the ending.
    static constexpr int sourceCount = 16;

  private:
    unsigned int freeSource() const;
    void playFrom(Sound sound, bool placed, const glm::vec3& position);

    bool loaded = false;
    std::array<unsigned int, soundCount> buffers{};
    std::array<unsigned int, sourceCount> sources{};
    unsigned int roomToneSource = 0;
};
