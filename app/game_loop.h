#pragma once
#include <cstdint>
#include <string>

#include "render/frame_rate_text.h"

// The fixed simulation step: the single-precision value nearest to 1/60.
constexpr float fixedStepSeconds = 0.016666668f;

// Opens the window, sets up the opening screen and the scene, runs the main loop until it
// ends and shuts down. Returns 0 after a normal end, -1 when the window system, the window or
// the GL entry points cannot be initialised.
int runGame(bool fullScreen);

// The pieces runGame is made of, for tests and tools that drive them one by one.
int openWindow(bool fullScreen); // 0, or -1 with its message written
void setUpGame();                // opening screen, scene, sticky keys, cursor, clear colour
void runMainLoop();              // until Escape, close, game over or exit reached
void followFramebufferSize();    // draws to the window's current size if it changed
void fixedStep(double dt);       // one 1/60 s step of the whole game
std::uint64_t fixedStepsRun();   // how many fixed steps this process has run
void shutdown();                 // releases what the set-up created, once

// At most a quarter second of game time in one frame.
constexpr int maxFixedStepsPerFrame = 15;

// Adds a frame's time to the float accumulator and returns how many whole fixed steps it pays
// for, leaving the remainder in the accumulator. Past maxFixedStepsPerFrame the rest is dropped.
int takeFixedSteps(float& accumulator, double frameSeconds);
