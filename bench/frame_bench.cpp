// Median frame time of the game's frame in a few views, each beside a bare clear-and-swap
// measured in the same run with the same window, so the ratio survives a noisy machine.
#include "app/game_loop.h"
#include "app/globals.h"
#include "physics/physics_world.h"
#include "render/frame.h"
#include "render/gl.h"
#include "scene/scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

namespace {

constexpr int warmUpFrames = 10;
constexpr int measuredFrames = 120;

struct View {
    const char* name;
    glm::vec3 eye;
    glm::vec3 lookAt;
    LoadedObject** riddleWall; // its spot light is switched on for the view, or null
    bool wireframe;
};

// One view per room facing its riddle wall, unlit and lit, plus wireframe in room 1.
const std::vector<View> views = {
    {"room 1 unlit", {8, 0.8f, 2}, {8, 1, 7.9f}, nullptr, false},
    {"room 1 spot light", {8, 0.8f, 2}, {8, 1, 7.9f}, &riddleWall1, false},
    {"room 1 wireframe", {8, 0.8f, 2}, {8, 1, 7.9f}, nullptr, true},
    {"room 2 spot light", {0, 0.8f, 1}, {0, 1, 7.9f}, &riddleWall2, false},
    {"room 3 spot light", {0, 0.8f, -1}, {0, 1, -7.9f}, &riddleWall3, false},
    {"room 4 spot light", {-8, 0.8f, -1}, {-8, 1, -7.9f}, &riddleWall4, false},
    {"room 5 spot light", {-8, 0.8f, 4}, {-11.99f, 1, 4}, &riddleWall5, false},
    {"room 6 spot light", {-8, 0.8f, 12}, {-4.1f, 1, 12}, &riddleWall6, false},
};

double medianMilliseconds(const std::function<void()>& frame) {
    for (int i = 0; i < warmUpFrames; ++i)
        frame();
    std::vector<double> times;
    for (int i = 0; i < measuredFrames; ++i) {
        auto start = std::chrono::steady_clock::now();
        frame();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void bareFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwPollEvents();
    glfwSwapBuffers(window);
}

void gameFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwPollEvents();
    renderFrame();
    glfwSwapBuffers(window);
}

void placeCamera(const View& view) {
    // The camera the player controller would leave: 45 degrees, 4:3 whatever the window.
    physicsWorld->cameraPosition = view.eye;
    physicsWorld->viewMatrix = glm::lookAt(view.eye, view.lookAt, glm::vec3(0, 1, 0));
    physicsWorld->projectionMatrix = glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f);
}

void applyView(const View& view) {
    for (LoadedObject* wall : {riddleWall1, riddleWall2, riddleWall3, riddleWall4, riddleWall5, riddleWall6})
        wall->activated = false;
    if (view.riddleWall)
        (*view.riddleWall)->activated = true;
    wireframe = view.wireframe;
    glPolygonMode(GL_FRONT_AND_BACK, view.wireframe ? GL_LINE : GL_FILL);
    placeCamera(view);
}

} // namespace

int main(int argc, char** argv) {
    screenWidth = argc > 2 ? std::atoi(argv[1]) : 1280;
    screenHeight = argc > 2 ? std::atoi(argv[2]) : 768;
    if (openWindow(false) != 0)
        return 1;
    std::printf("loading the level...\n");
    std::fflush(stdout);
    setUpGame();
    hudStatusText = "remaining time in Room1 59";

    std::printf("\nmedian frame at %d x %d over %d frames (4x multisampling hint)\n", screenWidth,
                screenHeight, measuredFrames);
    std::printf("%-20s %10s %14s %7s\n", "view", "frame ms", "bare swap ms", "ratio");
    for (const View& view : views) {
        applyView(view);
        double bare = medianMilliseconds(bareFrame);
        double game = medianMilliseconds(gameFrame);
        std::printf("%-20s %10.2f %14.2f %7.2f\n", view.name, game, bare, game / bare);
        std::fflush(stdout);
    }
    shutdown();
    glfwTerminate();
    return 0;
}
