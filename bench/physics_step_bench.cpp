// Start-up time to the first game frame, against opening the window alone, and the time per
// fixed step of the player update plus the physics step while walking through the real level.
// Run from the assets directory under Xvfb.
#include "app/game_loop.h"
#include "demo/command_options.h"
#include "platform/scripted_platform.h"
#include "physics/physics_world.h"
#include "gl/gl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <numeric>
#include <set>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Keys held and a cursor that drifts right, so the player walks in wide circles and bumps walls.
class WalkingPlatform : public ScriptedPlatform {
  public:
    WalkingPlatform() : ScriptedPlatform({}) {}
    int keyState(int key) override { return held.count(key) ? GLFW_PRESS : GLFW_RELEASE; }
    void cursorPosition(double& x, double& y) override {
        int width = 0, height = 0;
        windowSize(width, height);
        x = width / 2 + cursorDrift;
        y = height / 2;
    }
    bool windowShouldClose() override { return false; }
    std::set<int> held;
    double cursorDrift = 0;
};

void reportSteps(std::vector<double> stepMs) {
    double total = std::accumulate(stepMs.begin(), stepMs.end(), 0.0);
    std::sort(stepMs.begin(), stepMs.end());
    std::printf(
        "player + physics per step over %zu steps: mean %.3f ms, median %.3f ms, p99 %.3f ms, max %.3f ms\n",
        stepMs.size(), total / double(stepMs.size()), stepMs[stepMs.size() / 2],
        stepMs[stepMs.size() * 99 / 100], stepMs.back());
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Times the player and physics alone: 3600 fixed steps of walking, jumping and turning.",
                 "physics_step_bench"};
    if (int status = parseCommandOptions(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;
    Clock::time_point start = Clock::now();
    // The first frame of the game: Enter is held in the first script frame, so that iteration
    // already runs the game branch (one fixed step) and swaps.
    ScriptedFrame enter;
    enter.keysDown = {GLFW_KEY_ENTER};
    ScriptedPlatform firstFrame({enter});
    int width = 0, height = 0;
    if (openWindow(WindowRequest{1280, 768, false}, width, height) != 0)
        return 1;
    double windowMs = millisecondsSince(start);
    auto program = std::make_unique<GameProgram>(firstFrame, width, height);
    double setUpMs = millisecondsSince(start);
    program->runMainLoop();
    double firstFrameMs = millisecondsSince(start);
    std::printf("start-up: window open %.1f ms, scene built %.1f ms, first game frame shown %.1f ms\n",
                windowMs, setUpMs, firstFrameMs);

    WalkingPlatform walking;
    Game& game = program->game();
    CommandReader commands;
    const int stepCount = 3600;
    std::vector<double> stepMs;
    stepMs.reserve(stepCount);
    for (int i = 0; i < stepCount; ++i) {
        walking.held = {GLFW_KEY_W};
        if (i % 240 < 20)
            walking.held.insert(GLFW_KEY_SPACE);
        walking.cursorDrift = (i / 600) % 2 == 0 ? 2 : -3;
        Clock::time_point stepStart = Clock::now();
        PlayerCommand command = commands.read(walking);
        game.camera.turn(command.lookX, command.lookY);
        game.camera.placeAt(game.physics->movePlayer(command.walk, command.jump,
                                                     game.camera.horizontalAngle, fixedStepSeconds));
        game.physics->getDynamicsWorld()->stepSimulation(fixedStepSeconds, 1, fixedStepSeconds);
        stepMs.push_back(millisecondsSince(stepStart));
    }
    reportSteps(stepMs);
    glm::vec3 end = game.camera.position;
    std::printf("player ended at (%.2f, %.2f, %.2f)\n", end.x, end.y, end.z);

    program.reset();
    closeWindow();
    return 0;
}
