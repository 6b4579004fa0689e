#pragma once
// Guidance for a newcomer: the keys that would act in the next step, decided by the checks the
// actions themselves make, and what the last steps did, said for two seconds.
#include <array>
#include <cstdint>

#include "game/step_events.h"
#include "render/frame_view.h"

class Game;

// How long a line about what happened stays: two seconds of fixed steps.
constexpr std::uint64_t guidanceNewsSteps = 120;

// What happened lately, by the step it happened at (0: not yet).
struct GuidanceNews {
    std::uint64_t starStep = 0;
    double starBonusSeconds = 0;
    std::uint64_t riddleStep = 0;
    std::uint64_t doorStep = 0;

    // Takes in one step's events; `bonuses` are the seconds each room's star grants.
    void follow(const StepEvents& events, std::uint64_t step, const std::array<double, 6>& bonuses);
};

// The lines guidance shows now, with the game as it stands after its last step.
GuidanceLines guidanceLines(const Game& game);

// "door 2 picked: R opens it" while a door is picked and still closed, else empty: the picked door
// is drawn as any other, so players who asked for text cues are told which one R turns.
std::string pickedDoorLine(const Game& game);

// "+20 s": a star's bonus as the countdown counts it.
std::string bonusText(double seconds);

// Where captions are on, what guidance says just happened stands with them, once, and not under
// the crosshair as well.
void moveHappenedToCaptions(FrameView& view);
