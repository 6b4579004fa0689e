#pragma once
// Where the game's sounds go: the player that plays them, or a test's list of what it was asked.
#include <glm/glm.hpp>

#include "sound/sound.h"

class SoundSink {
  public:
    virtual ~SoundSink() = default;
    // A sound of a thing in the level, heard from where it is.
    virtual void playAt(Sound sound, const glm::vec3& position) = 0;
    // A sound of the screen (ticks, the ending): not placed, the same in both ears.
    virtual void playFlat(Sound sound) = 0;
    // The quiet room tone, looped until the sounds are released.
    virtual void startRoomTone() = 0;
    // The listener is the camera: where it is, where it looks, and its up.
    virtual void placeListener(const glm::vec3& position, const glm::vec3& viewDirection, const glm::vec3& up) = 0;
};
