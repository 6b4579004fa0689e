#pragma once
// What the player hears of each fixed step: each of its events mapped to one sound, and nothing
// read but the events.
#include "game/step_events.h"
#include "sound/sound_sink.h"

// How a sound is played: from where its event happened, the same in both ears, or looped.
enum class SoundPlacement { AtWhere, Flat, Loop };

struct EventSound {
    Sound sound;
    SoundPlacement placement;
};

// The one sound each kind of event makes.
EventSound soundOfEvent(StepEventKind kind);

// Places the listener, then plays the step's sounds in the order they happened.
void playStepSounds(const StepEvents& events, SoundSink& sink);
