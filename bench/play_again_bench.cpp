// Playing again beside starting up: the time from opening the window to the first opening
// picture shown, against the time from the ending's Enter (GameProgram::startAgain) to the next
// game's opening picture shown, after a few seconds of play each, and opening a bare window alone
// as the floor of both, all in the same run.
//
//   cd assets && xvfb-run -a -s "-screen 0 1280x1024x24" ../build/bench/play_again_bench [--games N]
#include "app/game_loop.h"
#include "app/start_up_reading.h"
#include "demo/command_options.h"
#include "demo/demo_script.h"
#include "gl/gl.h"
#include "gl/window_clear.h"
#include "platform/scripted_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr int width = 1280, height = 768;

double openBareWindowMs() {
    auto start = Clock::now();
    int gotWidth = 0, gotHeight = 0;
    if (openWindow(WindowRequest{width, height, false}, gotWidth, gotHeight) != 0)
        return 0;
    clearWindow();
    glfwSwapBuffers(gameWindow());
    glFinish();
    double ms = msSince(start);
    closeWindow();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    int games = 5;
    CLI::App app{"Times playing again from the ending beside the first start-up and a bare window.",
                 "play_again_bench"};
    app.add_option("--games", games, "how many games are played again")->check(CLI::Range(1, 100));
    if (int status = parseCommandOptions(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;
    // Each game: the opening picture, Enter, two seconds walking and turning.
    std::string oneGame = "wait 2f\ntap Enter\nhold W 60f\nturn 90\nhold W 60f\n";
    std::string text;
    for (int i = 0; i <= games; ++i)
        text += oneGame;
    std::vector<ScriptedFrame> frames;
    std::string error;
    if (!parseDemoScript(text, "play again", frames, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<double> bareMs;
    for (int i = 0; i < 3; ++i)
        bareMs.push_back(openBareWindowMs());

    ScriptedPlatform input(frames);
    auto start = Clock::now();
    StartUpReading reading;
    int gotWidth = 0, gotHeight = 0;
    if (openWindow(WindowRequest{width, height, false}, gotWidth, gotHeight) != 0)
        return 1;
    std::vector<double> againMs;
    double firstMs = 0;
    {
        GameProgram program(input, gotWidth, gotHeight, {}, &reading);
        program.runFrame(); // the opening picture, shown
        glFinish();
        firstMs = msSince(start);
        for (int game = 0; game < games; ++game) {
            while (!program.started() || program.game().stepsRun < 120)
                program.runFrame();
            auto again = Clock::now();
            program.startAgain();
            program.runFrame();
            glFinish();
            againMs.push_back(msSince(again));
        }
    }
    closeWindow();
    double floor = median(bareMs);
    double again = median(againMs);
    std::printf("%-34s %9s %9s\n", "at 1280x768", "ms", "x window");
    std::printf("%-34s %9.1f %9.2f\n", "bare window opened and drawn", floor, 1.0);
    std::printf("%-34s %9.1f %9.2f\n", "start-up to the opening picture", firstMs, floor > 0 ? firstMs / floor : 0);
    std::printf("%-34s %9.1f %9.2f\n", "play again to the opening picture", again, floor > 0 ? again / floor : 0);
    std::printf("play again takes %.2f of the start-up (median of %d games, slowest %.1f ms)\n",
                firstMs > 0 ? again / firstMs : 0, games, *std::max_element(againMs.begin(), againMs.end()));
    return 0;
}
