// Median frame time of the game's frame in a few views, each beside a bare clear-and-swap
// measured in the same run with the same window, so the ratio survives a noisy machine.
#include "app/game_loop.h"
#include "platform/globals.h"
#include "physics/physics_world.h"
#include "render/frame.h"
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "gl/texture.h"
#include "gl/uniforms.h"
#include "scene/scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <time.h>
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
    // For comparison only, the game never does this: with multisample rasterization off the
    // software renderer can reject hidden fragments before shading them.
    bool multisampleOff = false;
};

// One view per room facing its riddle wall, unlit and lit, plus wireframe in room 1.
const std::vector<View> views = {
    {"room 1 unlit", {8, 0.8f, 2}, {8, 1, 7.9f}, nullptr, false},
    {"room 1 spot light", {8, 0.8f, 2}, {8, 1, 7.9f}, &riddleWall1, false},
    {"room 1 wireframe", {8, 0.8f, 2}, {8, 1, 7.9f}, nullptr, true},
    {"room 1 unlit, no MS", {8, 0.8f, 2}, {8, 1, 7.9f}, nullptr, false, true},
    {"room 1 lit, no MS", {8, 0.8f, 2}, {8, 1, 7.9f}, &riddleWall1, false, true},
    {"room 2 spot light", {0, 0.8f, 1}, {0, 1, 7.9f}, &riddleWall2, false},
    {"room 3 spot light", {0, 0.8f, -1}, {0, 1, -7.9f}, &riddleWall3, false},
    {"room 4 spot light", {-8, 0.8f, -1}, {-8, 1, -7.9f}, &riddleWall4, false},
    {"room 5 spot light", {-8, 0.8f, 4}, {-11.99f, 1, 4}, &riddleWall5, false},
    {"room 6 spot light", {-8, 0.8f, 12}, {-4.1f, 1, 12}, &riddleWall6, false},
};

struct FrameTimes {
    double wallMs;
    double cpuMs; // all of this process's threads, the renderer's included
};

double cpuNowMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Wall time is what a player sees; processor time shrugs off other jobs on a shared machine.
FrameTimes medianTimes(const std::function<void()>& frame) {
    for (int i = 0; i < warmUpFrames; ++i)
        frame();
    std::vector<double> wall, cpu;
    for (int i = 0; i < measuredFrames; ++i) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = cpuNowMs();
        frame();
        cpu.push_back(cpuNowMs() - cpuStart);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return {median(wall), median(cpu)};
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

// Window-filling quads: what any frame that covers the window must pay on top of the bare
// clear-and-swap, with the level's mipmapped wall texture.
LoadedObject* makeScreenQuad() {
    std::vector<glm::vec3> corners = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    std::vector<glm::vec2> uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    std::vector<glm::vec3> normals(6, glm::vec3(0, 0, 1));
    std::vector<unsigned short> indices = {0, 1, 2, 3, 4, 5};
    return new LoadedObject(glm::mat4(1), normalsProgram, indices, corners, uvs, normals);
}

struct Layer {
    const char* name;
    const ShaderProgram* program;
    bool lit;          // the game's lit program, which takes matrices and a light
    GLint minFilter;   // the game's textures are always trilinear; the others are for comparison
    bool multisample;
};

void layerFrame(LoadedObject* quad, const Layer& layer) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwPollEvents();
    if (layer.multisample)
        glEnable(GL_MULTISAMPLE);
    else
        glDisable(GL_MULTISAMPLE);
    emptyWallTexture->bind(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, layer.minFilter);
    layer.program->use();
    setUniform(*layer.program, "colorTexture", 0);
    if (layer.lit) {
        setUniform(*layer.program, "modelMatrix", glm::mat4(1));
        setUniform(*layer.program, "viewMatrix", glm::mat4(1));
        setUniform(*layer.program, "projectionMatrix", glm::mat4(1));
        setUniform(*layer.program, "LightPosition_worldspace", glm::vec3(0, 0, 1));
    }
    quad->draw();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glEnable(GL_MULTISAMPLE);
    glfwSwapBuffers(window);
}

void printRow(const char* name, const FrameTimes& frame, const FrameTimes& bare) {
    std::printf("%-24s %10.2f %10.2f %7.2f %10.2f %10.2f %7.2f\n", name, frame.wallMs, bare.wallMs,
                frame.wallMs / bare.wallMs, frame.cpuMs, bare.cpuMs, frame.cpuMs / bare.cpuMs);
    std::fflush(stdout);
}

void measureLayers() {
    const std::string shaders = std::string(VEXALLOR_BENCH_SOURCE_DIR) + "/bench/shaders/";
    ShaderProgram textureOnly(shaders + "floor.vert", shaders + "texture_only.frag");
    ShaderProgram flatColour(shaders + "floor.vert", shaders + "flat_colour.frag");
    const Layer layers[] = {
        {"layer: flat colour", &flatColour, false, GL_LINEAR_MIPMAP_LINEAR, true},
        {"layer: texture only", &textureOnly, false, GL_LINEAR_MIPMAP_LINEAR, true},
        {"layer: lit, as walls", normalsProgram, true, GL_LINEAR_MIPMAP_LINEAR, true},
        {"layer: bilinear", &textureOnly, false, GL_LINEAR, true},
        {"layer: texture, no MS", &textureOnly, false, GL_LINEAR_MIPMAP_LINEAR, false},
        {"layer: flat, no MS", &flatColour, false, GL_LINEAR_MIPMAP_LINEAR, false},
    };
    LoadedObject* quad = makeScreenQuad();
    for (const Layer& layer : layers) {
        FrameTimes bare = medianTimes(bareFrame);
        FrameTimes frame = medianTimes([quad, &layer] { layerFrame(quad, layer); });
        printRow(layer.name, frame, bare);
    }
    delete quad;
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
    if (view.multisampleOff)
        glDisable(GL_MULTISAMPLE);
    else
        glEnable(GL_MULTISAMPLE);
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
    std::printf("%-24s %10s %10s %7s %10s %10s %7s\n", "view", "frame ms", "bare ms", "ratio", "frame cpu",
                "bare cpu", "ratio");
    measureLayers();
    for (const View& view : views) {
        applyView(view);
        FrameTimes bare = medianTimes(bareFrame);
        FrameTimes game = medianTimes(gameFrame);
        printRow(view.name, game, bare);
    }
    shutdown();
    glfwTerminate();
    return 0;
}
