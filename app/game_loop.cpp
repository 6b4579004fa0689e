#include "app/game_loop.h"
#include "app/opening_controls.h"
#include "app/kept_run.h"
#include "app/user_files.h"
#include "render/window_picture.h"

#include <algorithm>
#include <ctime>
#include "platform/replaced_file.h"
#include "scene/object_placement.h"
#include "app/game_window.h"
#include "app/best_times_file.h"
#include "app/guidance_setting.h"
#include "game/guidance.h"
#include "app/bound_key_hints.h"
#include "app/opening_screen.h"
#include "app/scene_builder.h"
#include "app/settings_file.h"
#include "app/start_up_images.h"
#include "app/start_up_reading.h"
#include "gl/gl.h"
#include "gl/window_clear.h"
#include "physics/physics_world.h"
#include "platform/platform.h"
#include "render/renderer.h"
#include "scene/level.h"
#include "sound/sound_player.h"

#include <future>
#include <filesystem>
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
                         StartUpReading* reading, InputReader* readerUsed)
    : input(platformUsed), source(readerUsed), reader(readerUsed), width(drawingWidth), height(drawingHeight),
      options(std::move(chosen)) {
    if (!source) {
        ownReader = std::make_unique<PlatformReader>(input);
        source = ownReader.get();
    }
    beginRunRecording();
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
        sounds = std::make_unique<SoundPlayer>();
        sounds->setMasterVolume(settings.audio.volume);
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
    // The clock the game runs on: a countdown chosen since counts from the next game.
    Settings playedWith = options.settings;
    if (current)
        playedWith.game.countdown = current->rules.clock;
    recording = std::make_unique<RunRecording>(*source, width, height, playedWith);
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
    current->useClock(settings.game.countdown);
    if (mouseSpeedAtOne == 0)
        mouseSpeedAtOne = current->camera.mouseSpeed;
    applySettings();
}

// The programs, textures, meshes and sounds stay; the objects go back to where the level put
// them, and the physics world, the rules and the camera are made anew, as in a fresh process.
void GameProgram::startAgain() {
    sounds->stop();
    input.releasePointer();
    std::unique_ptr<Level> level = std::move(current->level);
    current.reset(); // the old world goes while the objects it held still stand
    restorePlacement(*level, placement);
    std::unique_ptr<PhysicsWorld> physics = buildPhysics(*level);
    int windowWidth = 0, windowHeight = 0;
    input.windowSize(windowWidth, windowHeight);
    makeGame(std::move(level), std::move(physics), windowWidth, windowHeight);
    captions = Captions();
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

// Every setting takes effect at once: at the start, and after each change in the menu.
void GameProgram::applySettings() {
    const Settings& settings = watchedSettings ? *watchedSettings : options.settings;
    Camera& camera = current->camera;
    camera.mouseSpeed = mouseSpeedAtOne * settings.mouse.sensitivity;
    camera.invertY = settings.mouse.invertY;
    camera.limitPitch = settings.view.limitPitch;
    camera.fieldOfView = settings.view.fieldOfViewDegrees;
    camera.aspectRatio = settings.view.keepProportions ? float(width) / float(height) : Camera{}.aspectRatio;
    current->guidanceShown = settings.view.guidance;
    // The clock is a game's from its first step: changed before it, it is this game's; changed
    // during play, the next game's (a run is timed on one clock).
    if (!playStarted && current->rules.clock != settings.game.countdown)
        current->useClock(settings.game.countdown);
    sounds->setMasterVolume(settings.audio.volume);
    if (options.applyVsync)
        input.setSwapInterval(settings.display.vsync ? 1 : 0);
    source->useBindings(settings.bindings);
}

void GameProgram::useSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    drawer->useDrawingSize(width, height);
    if (options.settings.view.keepProportions)
        current->camera.aspectRatio = float(width) / float(height);
}

GameProgram::~GameProgram() {
    sounds.reset();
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
    playStepSounds(events, *sounds);
    if (options.settings.captions.enabled)
        captions.hear(events, gameSeconds());
    for (const StepEvent& event : events.happened)
        if (event.kind == StepEventKind::DoorOpened)
            splits.doorOpened(event.room, current->runTimes().rooms[std::size_t(event.room - 1)], current->stepsRun);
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
    view.hud.hint1 = withBoundKeys(view.hud.hint1, options.settings.bindings);
    view.hud.hint2 = withBoundKeys(view.hud.hint2, options.settings.bindings);
    view.helpLine = withBoundKeys(view.helpLine, options.settings.bindings);
    if (!timesLine.empty())
        view.hud.hint1 = timesLine;
    if (!roomTimes.empty())
        view.hud.hint2 = roomTimes;
    if (options.settings.hud.splits)
        view.hud.note = splits.line(current->stepsRun);
    if (shown == Screen::ending && !replay)
        view.hud.note = "Enter: play again";
    if (!noticeShown().empty())
        view.hud.note = noticeShown();
    const Settings& settings = options.settings;
    if (view.hud.note.empty() && !current->ended() &&
        (current->guidanceShown || settings.captions.enabled || settings.hud.backing))
        view.hud.note = pickedDoorLine(*current);
    if (paused()) {
        view.banner = "Paused: click or press Enter to go on";
        view.guidance = {}; // the banner crosses the middle
    }
    if (shown == Screen::menu)
        view.guidance = {}; // the menu's lines cross the middle: no crosshair over them
    if (settings.captions.enabled) {
        view.captions = captions.lines(gameSeconds());
        moveHappenedToCaptions(view);
    }
    view.textLook = {settings.hud.backing, settings.hud.textScale, settings.captions.size};
    hudLastDrawn = view.hud;
    drawer->renderFrame(view);
}

double GameProgram::gameSeconds() const {
    return double(current->stepsRun) * double(fixedStepSeconds);
}

void GameProgram::runMainLoop() {
    while (shown != Screen::done)
        runFrame();
}

void GameProgram::runFrame() {
    readWithSteps = shown == Screen::playing;
    FrameInput frame = reader->readFrame(readWithSteps);
    lastFrame = frame;
    if (replay && !frame.closeRequested && (frame.quit || replay->over())) {
        bool left = frame.quit;
        stopWatching();
        menuAfterWatching = left; // Escape goes back to the menu the run was chosen from
        return;
    }
    if (menuAfterWatching) {
        // Opened on the player's own frame, so the Escape still held is no press in the menu.
        menuAfterWatching = false;
        openMenu(frame);
        holdUntilLetGo(frame);
    }
    if (!frame.quit)
        escapeLetGo = true;
    frame.quit = frame.quit && escapeLetGo;
    if (frame.oversized && !frame.closeRequested) {
        // Drawn and shown at that size, the frame's image aborted inside xcb: it is sized back
        // to where it was drawn last (to the limits, where nothing was drawn yet).
        input.setWindowSize(width > 0 ? width : frame.windowWidth, height > 0 ? height : frame.windowHeight);
        return;
    }
    if (shown == Screen::ending) {
        endingFrame(frame);
        return;
    }
    if (frame.closeRequested) {
        if (shown == Screen::menu)
            saveOnClosing();
        shown = Screen::done;
        return;
    }
    followDrawingSize(frame);
    // Keys that left the menu (or started play) act again only once let go.
    menuKeyHeld = menuKeyHeld && frame.menu;
    quitKeyHeld = quitKeyHeld && frame.quit;
    bool quit = frame.quit && !quitKeyHeld && shown != Screen::menu; // in the menu Escape goes back
    if (shown == Screen::opening)
        openingFrame(frame);
    else if (shown == Screen::paused)
        pausedFrame(frame);
    else if (shown == Screen::menu)
        menuFrame(frame);
    else
        playingFrame(frame);
    if (frame.screenshot && !screenshotKeyHeld)
        takeScreenshot(frame);
    screenshotKeyHeld = frame.screenshot;
    input.swapBuffers();
    if (quit)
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
    if (frame.guidanceKey && !guidanceKeyHeld)
        toggleGuidance();
    guidanceKeyHeld = frame.guidanceKey;
    if (frame.menu && !menuKeyHeld) {
        openMenu(frame);
        menuFrame(frame);
        return;
    }
    clearWindow();
    drawOpening();
    // One line at the foot: what G turns, and how the menu opens.
    std::string hint = menuHint(options.settings.bindings);
    drawer->drawCaption(std::string(current->guidanceShown ? "G: guidance on" : "G: guidance off") +
                            (hint.empty() ? "" : "     " + hint),
                        options.settings.hud.textScale, options.settings.hud.backing);
}

// The frame as drawn, before it is shown, as `Vexallor YYYY-MM-DD HH-MM-SS.png` in the pictures
// directory (made when missing); one line on standard output names it, a line under the hints
// says so for a while, and a directory that cannot take it is named instead: play goes on.
void GameProgram::takeScreenshot(const FrameInput& frame) {
    constexpr double noticeSeconds = 3.0;
    noticeUntil = frame.seconds + noticeSeconds;
    if (options.picturesDir.empty()) {
        notice = "Screenshot not kept: no pictures directory (HOME is not set)";
        std::cerr << notice << "\n";
        return;
    }
    std::time_t now = std::time_t(input.calendarSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "Vexallor %Y-%m-%d %H-%M-%S.png", &local);
    std::string path = options.picturesDir + "/" + name;
    std::string problem = createDirectoriesFor(path);
    if (problem.empty())
        problem = writeScreenshot(path, width, height);
    if (!problem.empty()) {
        notice = "Screenshot not kept: " + problem;
        std::cerr << notice << "\n";
        return;
    }
    notice = std::string("Screenshot: ") + name;
    std::cout << "Screenshot: " << path << std::endl;
}

void GameProgram::toggleGuidance() {
    bool on = !current->guidanceShown;
    current->guidanceShown = on;
    options.settings.view.guidance = on;
    if (options.settingsPath.empty())
        return;
    std::string error = keepGuidanceSetting(options.settingsPath, options.settings, on);
    if (!error.empty())
        std::cerr << error << "\n";
}

void GameProgram::startPlay(const FrameInput& frame) {
    playStarted = true;
    shown = Screen::playing;
    holdUntilLetGo(frame); // Start starts the game: held on, it does not open the menu
    reader->forgetPresses(); // presses made on the opening picture do not act in the game
    // Wherever the pointer rested on the opening picture, play starts facing ahead.
    reader->recentreNextStep();
    current->start();
    // Splits hold each room against its best as the game begins.
    splits = RoomSplits(options.settings.hud.splits && !options.bestTimesPath.empty()
                            ? readBestTimesFile(bestTimesPathFor(options.bestTimesPath, current->rules.clock)).best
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
    if (frame.menu && !menuKeyHeld) {
        pause(frame);
        openMenu(frame);
        menuFrame(frame);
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
    sounds->pause();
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
    if (frame.focused && frame.menu && !menuKeyHeld) {
        openMenu(frame);
        menuFrame(frame);
        return;
    }
    lastTime = frame.seconds; // the time away is not played afterwards
    clearWindow();
    drawFrame();
}

void GameProgram::goOn(const FrameInput& frame) {
    shown = Screen::playing;
    holdUntilLetGo(frame); // nor when it goes on after a pause
    current->holdCountdown(double(frame.tickMs) - pausedSinceMs);
    sounds->resume();
    input.holdPointer();
    reader->recentreNextStep(); // wherever the pointer went meanwhile, the view stays
    reader->forgetPresses();    // the Enter that went on does not act in the game
}

// The menu holds play as a pause does: it opens over the paused game (or the opening picture).
void GameProgram::openMenu(const FrameInput& frame) {
    beforeMenu = shown == Screen::opening ? Screen::opening : Screen::paused;
    shown = Screen::menu;
    menuShown.setGameUnderWay(playStarted);
    // The times of the clock the player plays on, as Watch the best run plays its run.
    menuShown.open(options.bestTimesPath.empty()
                       ? BestTimes{}
                       : readBestTimesFile(bestTimesPathFor(options.bestTimesPath, options.settings.game.countdown)).best);
    menuControls.start(frame);
    input.releasePointer();
}

void GameProgram::holdUntilLetGo(const FrameInput& frame) {
    menuKeyHeld = frame.menu;
    quitKeyHeld = frame.quit;
}

void GameProgram::closeMenu(const FrameInput& frame) {
    holdUntilLetGo(frame);
    shown = beforeMenu;
    if (beforeMenu == Screen::paused)
        goOn(frame);
}

void GameProgram::menuFrame(const FrameInput& frame) {
    MenuOverlay shownNow = menuOverlay();
    int hovered = menuLineUnder(frame.pointerX, frame.pointerY, frame.windowWidth, frame.windowHeight,
                                int(shownNow.lines.size()), drawer->menuGrowth(shownNow));
    MenuOutcome outcome = MenuOutcome::stay;
    // Each press in turn, as the player made them; what leaves the menu ends the frame's.
    for (const MenuControls& asked : menuControls.read(frame, readWithSteps ? -1 : hovered, !readWithSteps))
        if (outcome == MenuOutcome::stay)
            outcome = menuShown.act(asked);
    if (menuShown.takeChange())
        applySettings();
    if (menuShown.takeSave())
        saveSettings();
    lastTime = frame.seconds; // the time in the menu is not played afterwards
    if (outcome == MenuOutcome::quit) {
        saveOnClosing();
        shown = Screen::done;
        return;
    }
    if (outcome == MenuOutcome::startAgain) {
        holdUntilLetGo(frame);
        startAgain();
        return;
    }
    if (outcome == MenuOutcome::watchBestRun) {
        holdUntilLetGo(frame);
        watchBestRun();
        return;
    }
    if (outcome == MenuOutcome::resume) {
        closeMenu(frame);
        if (shown == Screen::playing) {
            playingFrame(frame);
            return;
        }
    }
    clearWindow();
    if (playStarted)
        drawFrame();
    else
        drawOpening();
    if (shown == Screen::menu)
        drawMenu();
}

// The picture, and over its printed controls the keys bound now where the player rebound one.
void GameProgram::drawOpening() {
    opening->draw();
    std::vector<ControlsPanelLine> rebound = reboundControlLines(options.settings.bindings);
    if (!rebound.empty())
        drawer->drawControlsPanel(rebound);
}

MenuOverlay GameProgram::menuOverlay() const {
    MenuPicture picture = menuShown.picture();
    MenuOverlay overlay;
    overlay.title = picture.title;
    for (const MenuLine& line : picture.lines)
        overlay.lines.push_back(line.text);
    overlay.focus = picture.focus;
    overlay.notice = picture.notice;
    overlay.textScale = options.settings.hud.textScale;
    overlay.plates = options.settings.hud.backing;
    // The opening picture's own text would read through the page's lines.
    overlay.dimming = playStarted ? 0.7f : 0.9f;
    return overlay;
}

void GameProgram::drawMenu() {
    drawer->drawMenu(menuOverlay());
}

void GameProgram::saveOnClosing() {
    menuShown.closeForGood();
    if (menuShown.takeSave())
        saveSettings();
}

// Whole or not at all; a directory that cannot be written leaves the changed values in play.
void GameProgram::saveSettings() {
    if (options.settingsPath.empty())
        return;
    lastSaveProblem = saveSettingsFile(options.settingsPath, options.settings);
    if (!lastSaveProblem.empty()) {
        std::cerr << lastSaveProblem << "\n";
        menuShown.setNotice("Not saved: " + lastSaveProblem);
    }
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
    if (frame.screenshot && !screenshotKeyHeld)
        takeScreenshot(frame);
    screenshotKeyHeld = frame.screenshot;
    input.swapBuffers();
}

void GameProgram::recordWonRun() {
    if (!current->rules.exitReached)
        return;
    if (options.bestTimesPath.empty()) {
        if (!options.bestTimesNowhere.empty())
            std::cerr << options.bestTimesNowhere << "\n";
        return;
    }
    RunTimes run = current->runTimes();
    // Each kind of clock keeps its own times and its own best run, to be watched and verified.
    CountdownKind clock = current->rules.clock;
    std::string runFileName = bestRunFileNameFor(clock);
    bool keepable = recording && recording->whole();
    if (keepable)
        run.recording = runFileName;
    RecordedRun recorded = recordRun(bestTimesPathFor(options.bestTimesPath, clock), run);
    for (const std::string& message : recorded.messages)
        std::cerr << message << "\n";
    // The file now names the recording of its new total: the recording goes beside it.
    if (keepable && recorded.kept && recorded.best.total != recorded.previous.total &&
        recorded.best.totalRun == runFileName) {
        std::string error;
        if (!writeFileWhole(bestRunPathBeside(options.bestTimesPath, clock), recording->text(run), error,
                            options.beforeBestRunRename))
            std::cerr << "Best run not kept: " << error << "\n";
    }
    timesLine = endingTimeLine(run.total, recorded.previous.total, recorded.kept, clock);
}

void GameProgram::endGame() {
    if (replay)
        return; // a watched run's times are not the player's
    if (options.settings.hud.splits && current->rules.exitReached)
        roomTimes = roomTimesLine(current->runTimes());
    recordWonRun();
}

void GameProgram::watchBestRun() {
    std::string error;
    // The best run on the clock the player plays on: the one their Best times page shows.
    std::string path =
        options.bestTimesPath.empty() ? "" : bestRunPathBeside(options.bestTimesPath, options.settings.game.countdown);
    if (path.empty() || !readDemo(path, watchedRun, error)) {
        std::cerr << "No best run to watch" << (error.empty() ? "" : ": " + error) << "\n";
        // Said on the page too: the page is where the player chose it.
        std::error_code missing;
        bool none = path.empty() || !std::filesystem::exists(path, missing);
        menuShown.setNotice(none ? "No best run on this clock yet: a won game keeps one"
                                 : "No best run to watch: " + error);
        shown = Screen::menu;
        return;
    }
    watchRun(watchedRun);
}

int runGame(const WindowRequest& request, const ProgramOptions& options) {
    StartUpReading reading; // decodes and parses while the window opens
    int width = 0, height = 0;
    if (openWindow(request, width, height) != 0)
        return -1;
    {
        std::unique_ptr<Platform> real = makeRealPlatform();
        real->useRawMotion(options.settings.mouse.raw);
        GameProgram program(*real, width, height, options, &reading);
        program.runMainLoop();
    }
    closeWindow();
    return 0;
}
