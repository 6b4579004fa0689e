#include "app/game_loop.h"
#include "app/best_times_file.h"
#include "app/kept_run.h"
#include "app/opening_screen.h"
#include "app/scene_builder.h"
#include "app/start_up_images.h"
#include "app/start_up_reading.h"
#include "app/window_size.h"
#include "gl/gl.h"
#include "gl/window_clear.h"
#include "physics/physics_world.h"
#include "platform/platform.h"
#include "platform/whole_file.h"
#include "render/renderer.h"
#include "scene/level.h"
#include "scene/object_placement.h"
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

int openWindow(const WindowRequest& request, int& width, int& height, bool visible) {
    // What GLFW says of a failure (no display, no GL context) is worth reading beside our own line.
    glfwSetErrorCallback([](int, const char* description) { std::cerr << "GLFW: " << description << "\n"; });
    if (!glfwInit()) {
        std::cerr << "Failed to initialize GLFW\n";
        return -1;
    }
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    GLFWmonitor* monitor = nullptr;
    if (request.fullScreen) {
        monitor = glfwGetPrimaryMonitor();
        glfwWindowHint(GLFW_REFRESH_RATE, 60);
    }
    // Sizes the window system or GL cannot give end here, with the window message, before X
    // aborts or refuses them.
    GLFWwindow* window = windowSizeProblem(request.width, request.height).empty()
                             ? glfwCreateWindow(request.width, request.height, "Vexallor", monitor, nullptr)
                             : nullptr;
    if (!window) {
        std::cerr << "Failed to open GLFW window. If you have an Intel GPU, they are not 3.3 compatible. Try "
                     "the 2.1 version of the tutorials.\n";
        glfwTerminate();
        return -1;
    }
    useGameWindow(window);
    glewExperimental = true;
    if (glewInit() != GLEW_OK) {
        std::cerr << "Failed to initialize GLEW\n";
        return -1;
    }
    // Full screen on a monitor that cannot switch to the asked size, or under a window manager,
    // the window comes out another size: from here on the game draws to the one it got.
    width = request.width;
    height = request.height;
    int gotWidth = 0, gotHeight = 0;
    glfwGetFramebufferSize(window, &gotWidth, &gotHeight);
    if (gotWidth > 0 && gotHeight > 0) {
        width = gotWidth;
        height = gotHeight;
    }
    return 0;
}

void closeWindow() {
    if (GLFWwindow* window = gameWindow())
        glfwDestroyWindow(window);
    useGameWindow(nullptr);
    glfwTerminate();
}

GameProgram::GameProgram(Platform& platformUsed, int drawingWidth, int drawingHeight, ProgramOptions chosen,
                         StartUpReading* reading, InputReader* readerUsed)
    : input(platformUsed), source(readerUsed), reader(readerUsed), width(drawingWidth), height(drawingHeight),
      options(std::move(chosen)) {
    if (!source) {
        ownReader = std::make_unique<PlatformReader>(input);
        source = ownReader.get();
    }
    beginRunRecording();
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
    placement = takePlacement(*level); // as built, before any game moved a thing
    makeGame(std::move(level), std::move(physics), windowWidth, windowHeight);
    if (GLFWwindow* window = gameWindow()) {
        glfwSetInputMode(window, GLFW_STICKY_KEYS, 1);
        glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, 1); // a click between two frames counts
    }
    input.setCursorPosition(double(width / 2), double(height / 2));
    glClearColor(0.0f, 0.0f, 0.4f, 0.0f);
    useSize(width, height);
    current->camera.placeAt(current->camera.position); // the view the settings ask for, before any step
}

// A run is recorded only where a best one can be kept: demos and tests keep none, and a long
// soak grows no recording.
void GameProgram::beginRunRecording() {
    recording.reset();
    reader = source;
    if (options.bestTimesPath.empty())
        return;
    recording = std::make_unique<RunRecording>(*source, width, height, options.settings);
    reader = &recording->reader();
}

void GameProgram::watchRun(const Demo& run) {
    watchedSettings = run.playedWith.value_or(Settings{}); // the run turns as it turned when played
    startAgain();
    replay = std::make_unique<ReplayReader>(run, *source);
    reader = replay.get(); // nothing of it is recorded: it is no run of the player's
    enterLetGo = true;     // its opening picture goes on as a fresh program's did
}

void GameProgram::stopWatching() {
    replay.reset();
    watchedSettings.reset();
    startAgain();
    escapeLetGo = false;
}

void GameProgram::makeGame(std::unique_ptr<Level> level, std::unique_ptr<PhysicsWorld> physics, int windowWidth,
                           int windowHeight) {
    const Settings& settings = watchedSettings ? *watchedSettings : options.settings;
    // The countdowns run on the tick the reader read for the frame being run.
    current = std::make_unique<Game>(std::move(level), std::move(physics), windowWidth, windowHeight,
                                     [this] { return lastFrame.tickMs; });
    Camera& camera = current->camera;
    camera.mouseSpeed *= settings.mouse.sensitivity;
    camera.invertY = settings.mouse.invertY;
    camera.limitPitch = settings.view.limitPitch;
    camera.fieldOfView = settings.view.fieldOfViewDegrees;
}

// The programs, textures, meshes and sounds stay; the objects go back to where the level put
// them, and the physics world, the rules and the camera are made anew, as in a fresh process.
void GameProgram::startAgain() {
    stopSounds();
    input.releasePointer();
    std::unique_ptr<Level> level = std::move(current->level);
    current.reset(); // the old world goes while the objects it held still stand
    restorePlacement(*level, placement);
    std::unique_ptr<PhysicsWorld> physics = buildPhysics(*level);
    int windowWidth = 0, windowHeight = 0;
    input.windowSize(windowWidth, windowHeight);
    makeGame(std::move(level), std::move(physics), windowWidth, windowHeight);
    sounds = SoundEvents();
    // The next run is recorded from the first frame after the Enter that chose it is let go: a
    // fresh program replaying it then sees what this one saw.
    recording.reset();
    reader = source;
    endingHold = EndingHold();
    timesLine.clear();
    roomTimes.clear();
    shown = Screen::opening;
    playStarted = false;
    accumulator = 0;
    lastTime = 0;
    frameSeconds = 0;
    pausedSinceMs = 0;
    enterLetGo = false; // the Enter that chose another game does not start it
    input.setCursorPosition(double(windowWidth / 2), double(windowHeight / 2));
    useSize(width, height);
    current->camera.placeAt(current->camera.position);
    if (onNewGame)
        onNewGame();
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

void GameProgram::followDrawingSize(const FrameInput& frame) {
    // A minimised window reports 0 x 0: keep drawing at the last size.
    if (frame.drawingWidth > 0 && frame.drawingHeight > 0 &&
        (frame.drawingWidth != width || frame.drawingHeight != height))
        useSize(frame.drawingWidth, frame.drawingHeight);
}

void GameProgram::fixedStep(double dt) {
    PlayerCommand command = reader->readStep();
    StepEvents events = current->step(command, dt);
    sounds.playStep(*current, command, events);
    for (int door = 0; door < roomCount; ++door)
        if (events.doorOpened[std::size_t(door)])
            splits.doorOpened(door + 1, current->runTimes().rooms[std::size_t(door)], current->stepsRun);
    if (recording)
        recording->afterStep(*current);
    if (afterStep)
        afterStep(*current);
}

void GameProgram::drawFrame() {
    FrameView view = current->view();
    view.width = width;
    view.height = height;
    view.frameSeconds = frameSeconds;
    view.collisionLines = lastFrame.collisionLines;
    if (!timesLine.empty())
        view.hud.hint1 = timesLine;
    if (!roomTimes.empty())
        view.hud.hint2 = roomTimes;
    if (options.settings.hud.splits)
        view.hud.note = splits.line(current->stepsRun);
    if (shown == Screen::ending)
        view.hud.note = "Enter: play again";
    if (paused())
        view.banner = "Paused: click or press Enter to go on";
    drawer->renderFrame(view);
}

void GameProgram::runMainLoop() {
    while (shown != Screen::done)
        runFrame();
}

void GameProgram::runFrame() {
    FrameInput frame = reader->readFrame(shown == Screen::playing);
    lastFrame = frame;
    if (replay && !frame.closeRequested && (frame.escape || replay->over())) {
        stopWatching();
        return;
    }
    if (!frame.escape)
        escapeLetGo = true;
    frame.escape = frame.escape && escapeLetGo;
    if (shown == Screen::ending) {
        endingFrame(frame);
        return;
    }
    if (frame.closeRequested) {
        shown = Screen::done;
        return;
    }
    followDrawingSize(frame);
    if (shown == Screen::opening)
        openingFrame(frame);
    else if (shown == Screen::paused)
        pausedFrame(frame);
    else
        playingFrame(frame);
    input.swapBuffers();
    if (frame.escape)
        shown = Screen::done; // quits at once, even in the frame the game ended
    else if (shown == Screen::ending)
        endGame();
}

void GameProgram::openingFrame(const FrameInput& frame) {
    if (!frame.enter && !enterLetGo) {
        enterLetGo = true;
        if (!replay)
            beginRunRecording();
    } else if (frame.enter && enterLetGo) {
        startPlay(frame);
        playingFrame(frame);
        return;
    }
    clearWindow();
    opening->draw();
}

void GameProgram::startPlay(const FrameInput& frame) {
    playStarted = true;
    shown = Screen::playing;
    reader->forgetPresses(); // presses made on the opening picture do not act in the game
    // Wherever the pointer rested on the opening picture, play starts facing ahead.
    reader->recentreNextStep();
    current->start();
    // Splits hold each room against its best as the game begins.
    splits = RoomSplits(options.settings.hud.splits && !options.bestTimesPath.empty()
                            ? readBestTimesFile(options.bestTimesPath).best
                            : BestTimes{});
    // The first game frame counts as one step long: the time spent loading and on the opening
    // picture is not replayed in steps.
    lastTime = frame.seconds - double(fixedStepSeconds);
    input.holdPointer(); // mouse-look: no pointer in the view, none leaving the window
}

// Play stops while the window has no focus: no steps, the countdown held, sounds paused, the
// pointer free.
void GameProgram::playingFrame(const FrameInput& frame) {
    if (!frame.focused) {
        pause(frame);
        pausedFrame(frame);
        return;
    }
    double now = frame.seconds;
    frameSeconds = now - lastTime;
    lastTime = now;
    int steps = takeFixedSteps(accumulator, frameSeconds);
    for (int i = 0; i < steps; ++i)
        fixedStep(double(fixedStepSeconds));
    input.setWindowTitle(formatFrameRate(frameSeconds));
    clearWindow();
    drawFrame();
    if (current->ended())
        shown = Screen::ending;
}

void GameProgram::pause(const FrameInput& frame) {
    shown = Screen::paused;
    pausedSinceMs = double(frame.tickMs);
    pauseSounds();
    input.releasePointer();
    reader->forgetPresses(); // a click kept from play is not the one that goes on
}

// Focus back and a click or Enter go on, in this frame.
void GameProgram::pausedFrame(const FrameInput& frame) {
    if (frame.focused && (frame.enter || frame.click)) {
        goOn(frame);
        playingFrame(frame);
        return;
    }
    lastTime = frame.seconds; // the time away is not played afterwards
    clearWindow();
    drawFrame();
}

void GameProgram::goOn(const FrameInput& frame) {
    shown = Screen::playing;
    current->holdCountdown(double(frame.tickMs) - pausedSinceMs);
    resumeSounds();
    input.holdPointer();
    reader->recentreNextStep(); // wherever the pointer went meanwhile, the view stays
    reader->forgetPresses();    // the Enter that went on does not act in the game
}

void GameProgram::endingFrame(const FrameInput& frame) {
    if (endingHold.endsWith(frame)) {
        if (replay)
            stopWatching();
        else if (endingHold.playAgain())
            startAgain();
        else
            shown = Screen::done;
        return;
    }
    followDrawingSize(frame);
    clearWindow();
    drawFrame();
    input.swapBuffers();
}

void GameProgram::endGame() {
    if (replay)
        return; // a watched run's times are not the player's
    if (options.settings.hud.splits && current->rules.exitReached)
        roomTimes = roomTimesLine(current->runTimes());
    recordWonRun();
}

void GameProgram::recordWonRun() {
    if (options.bestTimesPath.empty() || !current->rules.exitReached)
        return;
    RunTimes run = current->runTimes();
    bool keepable = recording && recording->whole();
    if (keepable)
        run.recording = bestRunFileName;
    RecordedRun recorded = recordRun(options.bestTimesPath, run);
    for (const std::string& message : recorded.messages)
        std::cerr << message << "\n";
    // The file now names the recording of its new total: the recording goes beside it.
    if (keepable && recorded.best.total != recorded.previous.total && recorded.best.totalRun == bestRunFileName) {
        std::string error = writeFileAtomically(bestRunPathBeside(options.bestTimesPath), recording->text(run),
                                                options.beforeBestRunRename);
        if (!error.empty())
            std::cerr << "Best run not kept: " << error << "\n";
    }
    timesLine = endingTimeLine(run.total, recorded.previous.total);
}

int runGame(const WindowRequest& request, const ProgramOptions& options) {
    StartUpReading reading; // decodes and parses while the window opens
    int width = 0, height = 0;
    if (openWindow(request, width, height) != 0)
        return -1;
    {
        std::unique_ptr<Platform> real = makeRealPlatform();
        GameProgram program(*real, width, height, options, &reading);
        program.runMainLoop();
    }
    closeWindow();
    return 0;
}
