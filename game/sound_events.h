#pragma once
// What the player hears of each fixed step: the sounds of what happened in it.
#include <glm/glm.hpp>

#include "platform/player_command.h"

class Game;
struct StepEvents;

// The countdown's tick slot for the time left: whole seconds in the last 10, half seconds in
// the last 5, -1 outside them. A tick sounds each time the slot changes.
int countdownTickSlot(double remainingSeconds);

// Footsteps, landings, clicks, chimes, the creak, the monkey, the ticks and the endings of one
// game; a new value for each game.
class SoundEvents {
  public:
    void playStep(const Game& game, const PlayerCommand& command, const StepEvents& events);

  private:
    void playWalking(const Game& game, const glm::vec3& position);
    void playPicking(const Game& game, const StepEvents& events);
    void playThingsInTheLevel(const Game& game, const PlayerCommand& command, const StepEvents& events);
    void playScreenSounds(const Game& game, const StepEvents& events);

    bool started = false;
    glm::vec3 lastPosition{0.0f};
    float walkedSinceStep = 0.0f;
    int airSteps = 0;
    bool kHeld = false;
    int tickSlot = -1;
};
