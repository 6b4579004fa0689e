#include "game/footstep_tracker.h"

#include <cmath>

namespace {

// A footstep every this many units walked on a floor (about two a second at walking pace).
constexpr float strideLength = 0.55f;
// Walking this far from a standstill gives the first step.
constexpr float firstStepLength = 0.12f;
// Less than this per step is standing still (or level).
constexpr float standingStill = 0.001f;
// Air time before touching down counts as a landing: more than stepping up a stair.
constexpr int landingAirSteps = 12;
constexpr float feetBelowEye = 0.7f;

} // namespace

void FootstepTracker::follow(const glm::vec3& eye, bool onGround, std::vector<StepEvent>& heard) {
    if (!started) {
        started = true;
        lastEye = eye;
        walkedSinceStep = strideLength - firstStepLength;
    }
    glm::vec3 moved = eye - lastEye;
    lastEye = eye;
    float walked = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    glm::vec3 feet = eye - glm::vec3(0.0f, feetBelowEye, 0.0f);
    // The controller counts the player as standing at the top of a jump that meets the ceiling;
    // a jump has only landed once the feet are on a floor and the height has stopped changing.
    bool risingOrFalling = std::fabs(moved.y) > standingStill;
    if (!onGround || (airSteps > 0 && risingOrFalling)) {
        ++airSteps;
        return;
    }
    if (airSteps >= landingAirSteps) {
        heard.push_back({StepEventKind::Landing, feet});
        walkedSinceStep = 0.0f;
    }
    airSteps = 0;
    if (walked < standingStill) {
        walkedSinceStep = strideLength - firstStepLength;
        return;
    }
    walkedSinceStep += walked;
    if (walkedSinceStep >= strideLength) {
        walkedSinceStep -= strideLength;
        heard.push_back({StepEventKind::Footstep, feet});
    }
}
