#pragma once
// What the screen says of the sounds: each sound a step starts becomes a short caption line, held
// for as long as the sound lasts (at least captionLeastSeconds), at most captionLinesShown at once,
// the newest last. A placed sound says which side it came from; a sound heard again while its line
// still shows counts on that line instead of stacking.
#include "game/step_events.h"
#include "sound/sound.h"

#include <string>
#include <vector>

constexpr double captionLeastSeconds = 1.5;
constexpr int captionLinesShown = 3;

struct SoundCaption {
    const char* text;     // "[door creaks]"
    double soundSeconds;  // how long the sound itself lasts
    bool counted;         // heard again, its line counts ("[clock ticks] x4"); else the line is only held
};

// The caption of each sound.
SoundCaption captionOfSound(Sound sound);

// Where a sound came from, seen from the listener.
enum class SoundSide { none, left, right, behind };

// The side of `where` for `listener`: none when it is ahead or at the listener's own place.
SoundSide sideOf(const glm::vec3& where, const Listener& listener);

class Captions {
  public:
    // Takes in the sounds of one step, which ended `nowSeconds` into the game.
    void hear(const StepEvents& events, double nowSeconds);
    // The lines to show at `nowSeconds`, oldest first.
    std::vector<std::string> lines(double nowSeconds) const;

  private:
    struct Line {
        Sound sound;
        SoundSide side;
        int count;
        double until;
    };
    void add(Sound sound, SoundSide side, double nowSeconds);
    std::vector<Line> shown;
};
