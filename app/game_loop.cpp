#include "app/scene_builder.h"
#include "app/game_loop.h"
#include "app/held_ending.h"
#include "gl/window_clear.h"
#include "render/riddle_wall_backing.h"
#include "render/render_setup.h"
#include "platform/globals.h"
#include "app/opening_screen.h"
#include "app/start_up_images.h"
#include "app/start_up_models.h"
#include "app/window_size.h"
#include "platform/key_presses.h"
#include "platform/platform.h"
#include "game/behaviours.h"
#include "game/rooms.h"
#include "game/sound_events.h"
#include "sound/sound_player.h"
#include "physics/interaction_handler.h"
#include "physics/physics_world.h"
#include "render/frame.h"
#include "gl/gl.h"
#include "render/render_modes.h"
#include "render/text_renderer.h"
#include "gl/render_target.h"
#include "gl/shader_program.h"
#include "gl/texture.h"
#include "scene/scene.h"

#include <cstdio>
#include <iostream>

namespace {

void startGameClock() {
    countdownEndMs = roomDurationSeconds[0] * 1000.0 + double(tickMilliseconds());
}

template <typename T> void deleteAndClear(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}

void deleteList(std::vector<LoadedObject*>& list) {
    for (LoadedObject*& object : list)
        deleteAndClear(object);
    list.clear();
}

} // namespace

int takeFixedSteps(float& accumulator, double frameSeconds) {
    accumulator = static_cast<float>(double(accumulator) + frameSeconds);
    int steps = 0;
    while (accumulator >= fixedStepSeconds && steps < maxFixedStepsPerFrame) {
        accumulator -= fixedStepSeconds;
        ++steps;
    }
    // A stall past the bound (a suspended laptop, a debugger, SIGSTOP) is dropped, not replayed:
    // replaying it froze the game for as long, and a huge or infinite one never ended.
    if (!(accumulator < fixedStepSeconds))
        accumulator = 0;
    return steps;
}

int openWindow(bool fullScreen) {
    // What GLFW says of a failure (no display, no GL context) is worth reading beside our own line.
    glfwSetErrorCallback([](int, const char* description) { std::cerr << "GLFW: " << description << "\n"; });
    if (!glfwInit()) {
        std::cerr << "Failed to initialize GLFW\n";
        return -1;
    }
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    GLFWmonitor* monitor = nullptr;
    if (fullScreen) {
        monitor = glfwGetPrimaryMonitor();
        glfwWindowHint(GLFW_REFRESH_RATE, 60);
    }
    // Sizes the window system or GL cannot give end here, with the window message, before X
    // aborts or refuses them.
    window = windowSizeProblem(screenWidth, screenHeight).empty()
                 ? glfwCreateWindow(screenWidth, screenHeight, "Vexallor", monitor, nullptr)
                 : nullptr;
    if (!window) {
        std::cerr << "Failed to open GLFW window. If you have an Intel GPU, they are not 3.3 compatible. Try "
                     "the 2.1 version of the tutorials.\n";
        glfwTerminate();
        return -1;
    }
    glfwMakeContextCurrent(window);
    glewExperimental = true;
    if (glewInit() != GLEW_OK) {
        std::cerr << "Failed to initialize GLEW\n";
        return -1;
    }
    // Full screen on a monitor that cannot switch to the asked size, or under a window manager,
    // the window comes out another size: from here on the game draws to the one it got.
    int width = 0, height = 0;
    platform().framebufferSize(width, height);
    if (width > 0 && height > 0) {
        screenWidth = width;
        screenHeight = height;
    }
    return 0;
}

void followFramebufferSize() {
    int width = 0, height = 0;
    platform().framebufferSize(width, height);
    // A minimised window reports 0 x 0: keep drawing at the last size.
    if (width > 0 && height > 0 && (width != screenWidth || height != screenHeight))
        useDrawingSize(width, height);
}

void setUpGame() {
    setupOpeningScreen();
    buildScene();
    platform().openAudio();
    loadSounds();
    resetSoundEvents();
    glfwSetInputMode(window, GLFW_STICKY_KEYS, 1);
    platform().setCursorPosition(double(screenWidth / 2), double(screenHeight / 2));
    glClearColor(0.0f, 0.0f, 0.4f, 0.0f);
    useDrawingSize(screenWidth, screenHeight);
}

namespace {
std::uint64_t stepsRun = 0;
}

std::uint64_t fixedStepsRun() {
    return stepsRun;
}

void fixedStep(double dt) {
    ++stepsRun;
    handleRenderModeKeys();
    physicsWorld->updateCamera(float(dt));
    interactionHandler->handleKeys();
    updateStars(dt);
    handleKeyK(dt);
    updateRiddleCubes(dt);
    updateDynamicProps(dt);
    updateDoors(dt);
    updateRooms(dt);
    physicsWorld->getDynamicsWorld()->stepSimulation(float(dt), 1, fixedStepSeconds);
    playSoundsOfStep(dt);
}

void runMainLoop() {
    Platform& input = platform();
    float accumulator = 0;
    double lastTime = 0;
    frameDeltaTime = 0;
    bool clockStarted = false;

    while (!(input.windowShouldClose() || gameOver || exitReached)) {
        followFramebufferSize();
        if (input.keyState(GLFW_KEY_ENTER) == GLFW_PRESS)
            gameStarted = true;

        if (!gameStarted) {
            clearWindow();
            input.pollEvents();
            drawOpeningScreen();
        } else {
            if (!clockStarted) {
                clockStarted = true;
                forgetKeyPresses(); // presses made on the opening picture do not act in the game
                startGameClock();
                // The first game frame counts as one step long: the time spent loading and on
                // the opening picture is not replayed in steps.
                lastTime = input.timeSeconds() - double(fixedStepSeconds);
                input.holdPointer(); // mouse-look: no pointer in the view, none leaving the window
            }
            double now = input.timeSeconds();
            frameDeltaTime = now - lastTime;
            lastTime = now;
            int steps = takeFixedSteps(accumulator, frameDeltaTime);
            for (int i = 0; i < steps; ++i)
                fixedStep(double(fixedStepSeconds));

            input.setWindowTitle(formatFrameRate(frameDeltaTime));
            clearWindow();
            input.pollEvents();
            renderFrame();
        }

        bool escape = input.keyState(GLFW_KEY_ESCAPE) == GLFW_PRESS;
        input.swapBuffers();
        if (escape)
            return; // quits at once, even in the frame the game ended
    }
    if (gameOver || exitReached)
        holdEnding(input, [] {
            followFramebufferSize();
            clearWindow();
            renderFrame();
        });
}

namespace {

// What the lists of shutdown leave: left alone it would live until the process ends, but a process that
// plays a second game (the benchmarks, the demo tests) would lose it when set-up runs again.
void releaseWhatListsDoNotReach() {
    if (vase)
        delete vase->getTexture(); // made for the vase alone
    deleteAndClear(vase);
    deleteAndClear(sodaCan);
    for (Texture** texture : {&treeNormalsTexture, &sodaCanTexture, &carvedNormalTexture, &barkNormalTexture,
                              &sodaCanNormalTexture})
        deleteAndClear(*texture);
    deleteAndClear(normals1Program);
    for (MeshData** mesh :
         {&starMesh, &stepMesh, &boxMesh, &riddleCubeMesh, &door1Mesh, &door2Mesh, &wall1Mesh, &wall2Mesh})
        deleteAndClear(*mesh);
    deleteAndClear(interactionHandler);
    deleteAndClear(textRenderer);
}

} // namespace

void shutdown() {
    stopReadingStartUpImages();
    stopReadingStartUpModels();
    releaseSounds();
    platform().closeAudio();
    for (ShaderProgram** program : {&openingProgram, &normalsProgram, &whiteProgram, &bloomProgram,
                                    &depthProgram, &textProgram, &normals6Program})
        deleteAndClear(*program);
    for (Texture** texture :
         {&openingTexture,     &cubeRiddleTexture,  &cubeRiddleTexture2, &cubeTexture,
          &emptyWallTexture,   &ceilingTexture,     &floorTexture,       &emptyWallTexture2,
          &riddleWallTexture1, &riddleWallTexture2, &riddleWallTexture3, &riddleWallTexture4,
          &riddleWallTexture5, &riddleWallTexture6, &starTexture,        &monkeyTexture,
          &deskTexture,        &canTexture,         &stepTexture,        &notebookTexture,
          &notebookOnTexture,  &treeTexture,        &clockTexture,       &skeletonTexture,
          &ballTexture,        &glassTexture})
        deleteAndClear(*texture);
    for (LoadedObject** object :
         {&riddleWall1, &riddleWall2, &riddleWall3, &riddleWall4, &riddleWall5, &riddleWall6,    &exitWalls,
          &exitPlane,   &exitFloor,   &levelShell,  &ceiling,     &boxB,        &boxA,           &ball,
          &tree,        &glass,       &desk,        &skeleton,    &cupboard,    &notebookMonitor}) {
        // boxA, boxB, desk, skeleton and cupboard also stand in furnitureObjects: forget them there.
        for (LoadedObject*& listed : furnitureObjects)
            if (listed == *object)
                listed = nullptr;
        deleteAndClear(*object);
    }
    shadowMapTarget.release();
    releaseRiddleWallBackings();
    for (std::vector<LoadedObject*>* list :
         {&floorObjects, &decorationObjects, &doorObjects, &riddleCubeObjects, &starObjects, &stepObjects})
        deleteList(*list);
    // These were released through their lists; forget them so nothing can reach them again.
    for (LoadedObject** listed :
         {&riddleCube1, &riddleCube2, &riddleCube3, &riddleCube4, &riddleCube5, &riddleCube6, &star1, &star2,
          &star3, &star4, &star5, &star6, &monkey, &rotatingCan, &tovu::scene::clock, &notebookBase})
        *listed = nullptr;
    releaseWhatListsDoNotReach();
    delete physicsWorld; // last: its teardown removes every body from the world once
    physicsWorld = nullptr;
}

int runGame(bool fullScreen) {
    startReadingStartUpImages(); // decodes while the window opens
    if (openWindow(fullScreen) != 0)
        return -1;
    setUpGame();
    runMainLoop();
    shutdown();
    glfwTerminate();
    window = nullptr;
    return 0;
}
