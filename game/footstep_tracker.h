#pragma once
// Footsteps and landings from where the eye stands after each step and whether the feet are on
// a floor; a new value for each game.
#include <glm/glm.hpp>
#include <vector>

#include "game/step_events.h"

class FootstepTracker {
  public:
    // Adds the landing and footstep, if any, of the step that ended with the eye at `eye`.
    void follow(const glm::vec3& eye, bool onGround, std::vector<StepEvent>& heard);

  private:
    bool started = false;
    glm::vec3 lastEye{0.0f};
    float walkedSinceStep = 0.0f;
    int airSteps = 0;
};
