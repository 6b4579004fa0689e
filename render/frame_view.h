#pragma once
// All the renderer needs for one frame, handed to it: the scene to draw, where the eye is, which
// doors stand open (told, never inferred from poses), the HUD lines, the render toggles and the
// size drawn into.
#include <array>
#include <glm/glm.hpp>
#include <string>

struct Level;
class PhysicsWorld;

constexpr int frameDoorCount = 6;

// What the HUD shows.
struct HudLines {
    std::string status;
    std::string hint1;
    std::string hint2;
    std::string note; // under the status line: a room's split, or what the ending offers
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
    HudLines hud;
    RenderToggles toggles;
    std::string banner;          // across the middle of the window, over everything (the pause)
    bool collisionLines = false; // B held
    double frameSeconds = 0;     // the last frame's length, for the frame-rate line
    int width = 1280, height = 768;
};
