#pragma once
// What the player may set, as plain values any layer can take. The defaults are the game as it
// plays without a settings file.

struct MouseSettings {
    float sensitivity = 1.0f; // a factor on the look angles
    bool invertY = false;     // pushing the mouse away looks down
};

struct ViewSettings {
    float fieldOfViewDegrees = 45.0f; // vertical
    bool keepProportions = false;     // false: the 4:3 projection; true: the framebuffer's aspect
    bool limitPitch = false;          // true: the view stops at straight up and straight down
};

struct AudioSettings {
    float volume = 1.0f; // 0 to 1
};

struct DisplaySettings {
    bool vsync = true; // swap interval 1; false: 0
};

struct HudSettings {
    bool splits = false; // each room's time, against its best, as its door opens
};

struct Settings {
    MouseSettings mouse;
    ViewSettings view;
    AudioSettings audio;
    DisplaySettings display;
    HudSettings hud;
};
