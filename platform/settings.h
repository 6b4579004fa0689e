#pragma once
// What the player may set, as plain values any layer can take. The defaults are the game as it
// plays without a settings file.
#include "platform/bindings.h"

struct MouseSettings {
    float sensitivity = 1.0f; // a factor on the look angles
    bool invertY = false;     // pushing the mouse away looks down
    bool raw = false;         // true: motion as the device reports it, past the pointer's acceleration
};

struct ViewSettings {
    float fieldOfViewDegrees = 45.0f; // vertical
    bool keepProportions = false;     // false: the 4:3 projection; true: the framebuffer's aspect
    bool limitPitch = false;          // true: the view stops at straight up and straight down
    bool guidance = false;            // the crosshair, the keys that would act, what happened
};

struct AudioSettings {
    float volume = 1.0f; // 0 to 1
};

// Full screen switches the monitor to the size asked for, or keeps the monitor's own mode and
// takes its size.
enum class FullScreenMode { exclusive, desktop };

struct DisplaySettings {
    bool vsync = true; // swap interval 1; false: 0
    FullScreenMode fullScreen = FullScreenMode::exclusive;
};

struct CaptionSettings {
    bool enabled = false; // a line on the screen for every sound
    float size = 1.0f;    // 0.75 to 2, on top of the HUD's own text scale
};

struct HudSettings {
    bool backing = false;   // a dark plate behind every line of text
    float textScale = 1.0f; // 0.75 to 2: the HUD, the captions and the menus together
    bool splits = false;    // each room's time, against its best, as its door opens
};

// How the rooms' countdowns run.
enum class CountdownKind {
    standard,
    relaxed, // every room's time and every star's doubled
    off,     // no room is lost; the status line counts up
};

struct GameSettings {
    CountdownKind countdown = CountdownKind::standard;
};

struct Settings {
    MouseSettings mouse;
    ViewSettings view;
    AudioSettings audio;
    DisplaySettings display;
    CaptionSettings captions;
    HudSettings hud;
    GameSettings game;
    Bindings bindings = defaultBindings(); // [keys] and [gamepad]
};
