#include "app/game_loop.h"
#include "app/game_window.h"
#include "app/best_times_file.h"
#include "app/held_ending.h"
#include "app/opening_screen.h"
#include "app/scene_builder.h"
#include "app/start_up_images.h"
#include "app/start_up_reading.h"
#include "gl/gl.h"
#include "gl/window_clear.h"
#include "physics/physics_world.h"
#include "platform/enter_keys.h"
#include "platform/platform.h"
#include "render/renderer.h"
#include "scene/level.h"
#include "sound/sound_player.h"

#include <future>
#include <iostream>
#include <optional>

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

GameProgram::GameProgram(Platform& platformUsed, int drawingWidth, int drawingHeight, ProgramOptions chosen,
                         StartUpReading* reading)
    : input(platformUsed), width(drawingWidth), height(drawingHeight), options(std::move(chosen)) {
    if (options.applyVsync)
        input.setSwapInterval(options.settings.display.vsync ? 1 : 0);
    std::optional<StartUpReading> ownReading;
    if (!reading)
        reading = &ownReading.emplace();
    opening = std::make_unique<OpeningScreen>(*reading);
    std::unique_ptr<Level> level = buildLevel(*reading);
    // Picking aims through the centre of the window as it is now.
    int windowWidth = 0, windowHeight = 0;
    input.windowSize(windowWidth, windowHeight);
    input.setCursorPosition(double(windowWidth / 2), double(windowHeight / 2));
    const Settings& settings = options.settings;
    // Bullet's trees and the sounds are made on threads of their own while the renderer is made:
    // the physics and the renderer only read the level, the platform is left to the sounds
    // meanwhile, and only the sounds may print (after every line of the level, as before).
    std::future<std::unique_ptr<PhysicsWorld>> physicsBuilt =
        std::async(std::launch::async, [&level] { return buildPhysics(*level); });
    std::future<void> soundsOpened = std::async(std::launch::async, [this, &settings] {
        input.openAudio();
        loadSounds();
        setMasterVolume(settings.audio.volume);
    });
    drawer = std::make_unique<Renderer>(*level);
    drawer->useDrawingSize(width, height);
    soundsOpened.get();
    std::unique_ptr<PhysicsWorld> physics = physicsBuilt.get();
    level->releaseUploadedCopies(); // the renderer has read what it needs of them
    handBackFreedMemory();
    current = std::make_unique<Game>(std::move(level), std::move(physics), windowWidth, windowHeight,
                                     [&platformUsed] { return platformUsed.tickMilliseconds(); });
    Camera& camera = current->camera;
    camera.mouseSpeed *= settings.mouse.sensitivity;
    camera.invertY = settings.mouse.invertY;
    camera.limitPitch = settings.view.limitPitch;
    camera.fieldOfView = settings.view.fieldOfViewDegrees;
    if (GLFWwindow* window = gameWindow()) {
        glfwSetInputMode(window, GLFW_STICKY_KEYS, 1);
        glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, 1); // a click between two frames counts
    }
    input.setCursorPosition(double(width / 2), double(height / 2));
    glClearColor(0.0f, 0.0f, 0.4f, 0.0f);
    useSize(width, height);
}

void GameProgram::useSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    drawer->useDrawingSize(width, height);
    if (options.settings.view.keepProportions)
        current->camera.aspectRatio = float(width) / float(height);
}

GameProgram::~GameProgram() {
    releaseSounds();
    input.closeAudio();
    drawer.reset(); // it draws the game's level: gone before the game
    current.reset();
    opening.reset();
    handBackFreedMemory(); // a next game in this process starts from what is in use
}

void GameProgram::followFramebufferSize() {
    int newWidth = 0, newHeight = 0;
    input.framebufferSize(newWidth, newHeight);
    // A minimised window reports 0 x 0: keep drawing at the last size.
    if (newWidth > 0 && newHeight > 0 && (newWidth != width || newHeight != height))
        useSize(newWidth, newHeight);
}

void GameProgram::fixedStep(double dt) {
    PlayerCommand command = commands.read(input, current->commandContext());
    StepEvents events = current->step(command, dt);
    sounds.playStep(*current, command, events);
}

void GameProgram::drawFrame() {
    FrameView view = current->view();
    view.width = width;
    view.height = height;
    view.frameSeconds = frameSeconds;
    view.collisionLines = input.keyState(GLFW_KEY_B) == GLFW_PRESS;
    if (!timesLine.empty())
        view.hud.hint1 = timesLine;
    if (paused())
        view.banner = "Paused: click or press Enter to go on";
    drawer->renderFrame(view);
}

void GameProgram::runMainLoop() {
    float accumulator = 0;
    double lastTime = 0;
    frameSeconds = 0;
    bool clockStarted = false;

    while (!(input.windowShouldClose() || current->ended())) {
        followFramebufferSize();
        bool enterDown = keyDown(input, GLFW_KEY_ENTER);
        if (enterDown)
            gameStarted = true;

        if (!gameStarted) {
            clearWindow();
            input.pollEvents();
            opening->draw();
        } else {
            if (!clockStarted) {
                clockStarted = true;
                commands.forgetPresses(input); // presses made on the opening picture do not act in the game
                // Wherever the pointer rested on the opening picture, play starts facing ahead.
                commands.recentreNextStep();
                current->start();
                // The first game frame counts as one step long: the time spent loading and on
                // the opening picture is not replayed in steps.
                lastTime = input.timeSeconds() - double(fixedStepSeconds);
                input.holdPointer(); // mouse-look: no pointer in the view, none leaving the window
            }
            if (pauseWhileAway(enterDown)) {
                lastTime = input.timeSeconds(); // the time away is not played afterwards
            } else {
                double now = input.timeSeconds();
                frameSeconds = now - lastTime;
                lastTime = now;
                int steps = takeFixedSteps(accumulator, frameSeconds);
                for (int i = 0; i < steps; ++i)
                    fixedStep(double(fixedStepSeconds));
                input.setWindowTitle(formatFrameRate(frameSeconds));
            }
            clearWindow();
            input.pollEvents();
            drawFrame();
        }

        bool escape = input.keyState(GLFW_KEY_ESCAPE) == GLFW_PRESS;
        input.swapBuffers();
        if (escape)
            return; // quits at once, even in the frame the game ended
    }
    if (current->rules.exitReached)
        recordWonRun();
    if (current->ended())
        holdEnding(input, [this] {
            followFramebufferSize();
            clearWindow();
            drawFrame();
        });
}

bool GameProgram::pauseWhileAway(bool enterDown) {
    bool focused = input.windowFocused();
    if (!paused()) {
        if (focused)
            return false;
        pausedSinceMs = double(input.tickMilliseconds());
        pauseSounds();
        input.releasePointer();
        commands.forgetPresses(input); // a click kept from play is not the one that goes on
        return true;
    }
    if (!focused || !(enterDown || input.mouseButtonDown()))
        return true;
    current->holdCountdown(double(input.tickMilliseconds()) - pausedSinceMs);
    pausedSinceMs = -1;
    resumeSounds();
    input.holdPointer();
    commands.recentreNextStep(); // wherever the pointer went meanwhile, the view stays
    commands.forgetPresses(input); // the Enter that went on does not act in the game
    return false;
}

void GameProgram::recordWonRun() {
    if (options.bestTimesPath.empty())
        return;
    RunTimes run = current->runTimes();
    RecordedRun recorded = recordRun(options.bestTimesPath, run);
    for (const std::string& message : recorded.messages)
        std::cerr << message << "\n";
    timesLine = endingTimeLine(run.total, recorded.previous.total);
}

int runGame(const WindowRequest& request, const ProgramOptions& options) {
    StartUpReading reading; // decodes and parses while the window opens
    int width = 0, height = 0;
    if (openWindow(request, width, height) != 0)
        return -1;
    {
        GameProgram program(platform(), width, height, options, &reading);
        program.runMainLoop();
    }
    closeWindow();
    return 0;
}
