#pragma once
// The first gamepad, as GLFW's gamepad mappings lay it out: what the platform answers, and how
// the game reads a stick. Buttons are GLFW_GAMEPAD_BUTTON_* (A south, B east, X west).
#include <glm/glm.hpp>

// Each axis from -1 to 1, right and down positive (pushing a stick away gives y = -1).
struct GamepadSticks {
    float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
};

// A worn stick rests a little off its centre: pushes within this radius are none.
constexpr float stickDeadZone = 0.2f;

// The stick's push past the dead zone, rescaled so it grows from 0 at the zone's edge to 1 at
// full tilt, never longer than 1; none for a reading that is not a number.
glm::vec2 stickPush(float x, float y);
