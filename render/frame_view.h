#pragma once
// All the renderer needs for one frame, handed to it: the scene to draw, where the eye is, which
// doors stand open (told, never inferred from poses), which stars and riddles the game says are
// taken and shown, the HUD lines, the render toggles and the
// size drawn into.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

struct Level;
class PhysicsWorld;

constexpr int frameDoorCount = 6;
constexpr int frameRoomCount = 6;

// What the HUD shows.
struct HudLines {
    std::string status;
    std::string hint1;
    std::string hint2;
    std::string note; // under the status line: a room's split, or what the ending offers
};

// What guidance shows: a crosshair at the centre with the keys that would act under it, and what
// happened lately. Nothing of it is drawn unless shown.
struct GuidanceLines {
    bool shown = false;
    std::vector<std::string> prompts;   // "E  pick the door", "step closer", ...
    std::string besideCountdown;        // a star's "+20 s"
    std::vector<std::string> happened;  // "riddle revealed", "the door is open"
    // Captions for sounds, where they are on, are to show these same lines in their own place
    // and leave out a line either already shows: guidanceLines() is the one source of both.
};

// How text is shown for players who ask for more than the default.
struct TextLook {
    bool plates = false;      // a dark translucent plate behind every line
    float scale = 1.0f;       // on top of the window's own text scale
    float captionScale = 1.0f; // the captions' on top of that
};

// F1 to F5 and F9.
struct RenderToggles {
    bool showHelp = false;
    bool showFrameRate = false;
    bool wireframe = false;
    bool showSamplingMode = false;
    bool nearestSampling = false;
    bool showMipmapMode = false;
    bool nearestMipmapping = false;
    bool blendWholeFrame = false;
};

struct FrameView {
    const Level* level = nullptr;
    PhysicsWorld* physics = nullptr; // its debug lines, drawn while collisionLines is on
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    std::array<bool, frameDoorCount> doorOpen{};
    std::array<glm::mat4, frameDoorCount> doorMatrix{}; // where each door's body stands
    std::array<bool, frameRoomCount> starCollected{};   // by room: a collected star is not drawn
    std::array<bool, frameRoomCount> riddleRevealed{};  // by room: its riddle wall's spot light may shine
    HudLines hud;
    GuidanceLines guidance;
    RenderToggles toggles;
    std::string banner;          // across the middle of the window, over everything (the pause)
    // F1's line, naming the keys of picking and opening as they are bound.
    std::string helpLine = "Riddles are in form of Cubes.To trigger a riddle press 'E' within a distance. Open doors "
                           "with 'E'+'R'";
    std::vector<std::string> captions; // the sounds heard, oldest first, at the bottom of the window
    TextLook textLook;
    bool collisionLines = false; // B held
    double frameSeconds = 0;     // the last frame's length, for the frame-rate line
    int width = 1280, height = 768;
};
