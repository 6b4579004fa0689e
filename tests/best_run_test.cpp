// The best run kept: a won run that beats the best total is written beside the best times as a
// recording, named by the best-times file; it plays back to the same win and time, a slower run
// leaves it, a writer killed before the rename leaves the old one, and the demo tool's verify
// confirms it or says where a tampered one differs.
#include "app/best_times_file.h"
#include "app/demo_file.h"
#include "app/kept_run.h"
#include "app/room_splits.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "platform/scripted_platform.h"
#include "tests/support/played_script.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The walkthrough won with best times kept at `bestTimes`, after the games `before` plays (each
// ended with Enter: played again).
SessionResult winKeepingTimes(const std::string& bestTimes, std::function<void()> beforeRename = {},
                              Settings settings = {}, std::function<void(GameProgram&)> eachFrame = {},
                              const std::string& before = "") {
    std::vector<ScriptedFrame> frames = before.empty() ? std::vector<ScriptedFrame>{} : scriptFromText(before);
    std::vector<ScriptedFrame> walkthrough = demosScript("walkthrough.vxs");
    frames.insert(frames.end(), walkthrough.begin(), walkthrough.end());
    SessionOptions options = smallSession();
    options.program.bestTimesPath = bestTimes;
    options.program.beforeBestRunRename = std::move(beforeRename);
    options.program.settings = settings;
    if (eachFrame)
        options.beforeSwap = [&](std::size_t, GameProgram& program) { eachFrame(program); };
    return playScript(std::move(frames), options).result;
}

const DemoRecord* runTimesIn(const Demo& demo) {
    for (const DemoRecord& record : demo.records)
        if (record.kind == 'r')
            return &record;
    return nullptr;
}

ProcessResult demoTool(const std::vector<std::string>& arguments) {
    return runProcess(VEXALLOR_DEMO_BINARY, arguments, VEXALLOR_ASSETS_DIR, 600);
}

class BestRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        directory = new std::string(makeTempDir("vexallor-best-run"));
        // The kept run is a game played again after a lost one, with settings other than the
        // defaults: its recording begins after the Enter that chose it and holds what steers it.
        Settings played;
        played.view.fieldOfViewDegrees = 60.0f;
        played.view.limitPitch = true;
        won = new SessionResult(winKeepingTimes(timesPath(), {}, played, {},
                                                "tap Enter\nwait 62s\nwait 10f\nhold Enter 5f\nwait 5f\n"));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*directory);
        delete directory;
        delete won;
    }
    static std::string timesPath() { return *directory + "/best-times.toml"; }
    static std::string runPath() { return *directory + "/best-run.vxd"; }

    // A directory of its own holding `times` and `run`.
    static std::string copyWith(const std::string& name, const std::string& times, const std::string& run) {
        std::string there = *directory + "/" + name;
        fs::create_directories(there);
        writeText(there + "/best-times.toml", times);
        writeText(there + "/best-run.vxd", run);
        return there;
    }

    static std::string* directory;
    static SessionResult* won;
};
std::string* BestRun::directory = nullptr;
SessionResult* BestRun::won = nullptr;

TEST_F(BestRun, AWonRunIsKeptBesideTheTimesThatNameIt) {
    ASSERT_TRUE(won->won);
    EXPECT_EQ(won->gamesStarted, 2);
    BestTimesRead times = readBestTimesFile(timesPath());
    ASSERT_TRUE(times.best.total.has_value());
    EXPECT_EQ(times.best.totalRun, "best-run.vxd");
    Demo demo;
    std::string error;
    ASSERT_TRUE(readDemo(runPath(), demo, error)) << error;
    EXPECT_EQ(demo.width, 320);
    ASSERT_TRUE(demo.playedWith.has_value());
    EXPECT_EQ(demo.playedWith->view.fieldOfViewDegrees, 60.0f);
    EXPECT_TRUE(demo.playedWith->view.limitPitch);
    const DemoRecord* run = runTimesIn(demo);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->run.total, *times.best.total);
    for (int room = 0; room < roomCount; ++room)
        EXPECT_EQ(run->run.rooms[room], *times.best.rooms[room]) << "room " << room + 1;
    EXPECT_GT(std::count_if(demo.records.begin(), demo.records.end(), [](const DemoRecord& r) { return r.kind == 's'; }),
              3000);
}

TEST_F(BestRun, TheDemoToolPlaysItToTheSameWinAndTime) {
    ProcessResult played = demoTool({"play", runPath()});
    EXPECT_EQ(played.exitStatus, 0) << played.err;
    EXPECT_NE(played.out.find("result: won\n"), std::string::npos) << played.out;
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "game time: %.1f s\n", won->gameSeconds);
    EXPECT_NE(played.out.find(seconds), std::string::npos) << played.out;

    ProcessResult verified = demoTool({"verify", runPath()});
    EXPECT_EQ(verified.exitStatus, 0) << verified.out << verified.err;
    std::string total = formatRunTime(*readBestTimesFile(timesPath()).best.total);
    EXPECT_NE(verified.out.find("verified: won in " + total + ", as the recording and " + timesPath() + " say"),
              std::string::npos)
        << verified.out;
}

TEST_F(BestRun, VerifySaysWhereATamperedRunDiffers) {
    std::string kept = contentsOf(runPath());
    BestTimes best = readBestTimesFile(timesPath()).best;
    struct Case {
        const char* what;
        std::function<std::string(std::string)> tamper; // of the recording's text
        std::function<std::string(std::string)> tamperTimes;
        const char* says;
    };
    auto same = [](std::string text) { return text; };
    int copy = 0;
    for (const Case& c : {
             // A step with a jump the player never made, early on: the state parts from the checks.
             Case{"a step changed",
                  [](std::string text) {
                      std::size_t at = 0;
                      for (int i = 0; i < 200; ++i)
                          at = text.find("\ns ", at + 1);
                      std::size_t end = text.find('\n', at + 1);
                      return text.replace(at, end - at, "\ns 40 0 forward jump");
                  },
                  same, "playback diverged at step"},
             // The claimed total a second shorter than the run.
             Case{"the run's total changed",
                  [&](std::string text) {
                      std::size_t at = text.find("\nr ") + 3;
                      std::size_t end = text.find(' ', at);
                      return text.replace(at, end - at, std::to_string(*best.total - 1000));
                  },
                  same, "differs: the replayed total is"},
             // The best-times file claims a better total for the same run.
             Case{"the best total changed", same,
                  [&](std::string text) {
                      std::size_t at = text.find("total_ms = ") + 11;
                      return text.replace(at, text.find('\n', at) - at, std::to_string(*best.total - 500));
                  },
                  "best-times.toml says"},
         }) {
        SCOPED_TRACE(c.what);
        std::string there = copyWith("tampered-" + std::to_string(++copy), c.tamperTimes(contentsOf(timesPath())),
                                     c.tamper(kept));
        ProcessResult verified = demoTool({"verify", there + "/best-run.vxd"});
        EXPECT_EQ(verified.exitStatus, 3) << verified.out << verified.err;
        EXPECT_NE(verified.out.find(c.says), std::string::npos) << verified.out << verified.err;
    }
}

// A run on the relaxed clock or with none keeps its recording too, beside the best times of its
// clock and named by them; the standard clock's run and times stay as they were. The recording
// says which clock it was played on, so verify replays it to the same win (without the clock, the
// countdown's lines part from the checks at once), and watched in the game it runs on that clock.
TEST_F(BestRun, EachClockKeepsItsOwnRunBesideItsOwnTimes) {
    const std::string standardTimes = "total_ms = 99999999\ntotal_run = \"best-run.vxd\"\n";
    for (CountdownKind clock : {CountdownKind::relaxed, CountdownKind::off}) {
        std::string kind = clock == CountdownKind::relaxed ? "relaxed" : "off";
        SCOPED_TRACE(kind);
        std::string there = copyWith("clock-" + kind, standardTimes, "the standard run\n");
        Settings played;
        played.game.countdown = clock;
        ASSERT_TRUE(winKeepingTimes(there + "/best-times.toml", {}, played).won);
        EXPECT_EQ(contentsOf(there + "/best-times.toml"), standardTimes);
        EXPECT_EQ(contentsOf(there + "/best-run.vxd"), "the standard run\n");

        std::string times = there + "/best-times-" + kind + ".toml", run = there + "/best-run-" + kind + ".vxd";
        BestTimes best = readBestTimesFile(times).best;
        ASSERT_TRUE(best.total.has_value());
        EXPECT_EQ(best.totalRun, "best-run-" + kind + ".vxd");
        Demo demo;
        std::string error;
        ASSERT_TRUE(readDemo(run, demo, error)) << error;
        ASSERT_TRUE(demo.playedWith.has_value());
        EXPECT_EQ(demo.playedWith->game.countdown, clock);

        ProcessResult verified = demoTool({"verify", run});
        EXPECT_EQ(verified.exitStatus, 0) << verified.out << verified.err;
        EXPECT_NE(verified.out.find("verified: won in " + formatRunTime(*best.total) + ", as the recording and " +
                                    times + " say"),
                  std::string::npos)
            << verified.out << verified.err;

        // Watch the best run plays the run of the clock the player is on, on that clock.
        ProgramOptions options;
        options.bestTimesPath = there + "/best-times.toml";
        options.settings = played;
        std::optional<RunTimes> won;
        std::optional<CountdownKind> watchedOn;
        int width = 0, height = 0;
        ASSERT_EQ(openWindow(WindowRequest{320, 200, false}, width, height, false), 0);
        {
            ScriptedPlatform input(scriptFromText("wait 200s\n"));
            std::ostringstream console;
            struct Restored {
                std::streambuf* previous;
                ~Restored() { std::cout.rdbuf(previous); }
            } restored{std::cout.rdbuf(console.rdbuf())};
            GameProgram program(input, width, height, options);
            program.afterStep = [&](const Game& game) {
                watchedOn = game.rules.clock;
                if (game.rules.exitReached && !won)
                    won = game.runTimes();
            };
            program.watchBestRun();
            EXPECT_TRUE(program.watching());
            while (program.watching() && program.screen() != Screen::done)
                program.runFrame();
        }
        closeWindow();
        EXPECT_EQ(watchedOn, clock);
        ASSERT_TRUE(won.has_value());
        EXPECT_EQ(won->total, *best.total);
    }
}

// Watch the best run with none kept, or with one that cannot be read: the menu stays, and its page
// says why, as standard error does.
TEST(WatchTheBestRun, WithNoRunToWatchThePageSaysWhy) {
    struct Case {
        const char* what;
        bool directoryInItsPlace;
        const char* notice;
    };
    const Case cases[] = {
        {"none kept yet", false, "No best run on this clock yet: a won game keeps one"},
        {"a directory in its place", true, "No best run to watch: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string there = makeTempDir("vexallor-no-best-run");
        ProgramOptions options;
        options.bestTimesPath = there + "/best-times.toml";
        if (c.directoryInItsPlace)
            std::filesystem::create_directories(bestRunPathBeside(options.bestTimesPath, CountdownKind::standard));
        int width = 0, height = 0;
        ASSERT_EQ(openWindow(WindowRequest{320, 200, false}, width, height, false), 0);
        {
            ScriptedPlatform input(scriptFromText("wait 1f\n"));
            GameProgram program(input, width, height, options);
            program.watchBestRun();
            EXPECT_FALSE(program.watching());
            EXPECT_EQ(program.screen(), Screen::menu);
            EXPECT_EQ(program.menu().picture().notice.rfind(c.notice, 0), 0u) << program.menu().picture().notice;
        }
        closeWindow();
        std::filesystem::remove_all(there);
    }
}

// Watched in the game's window: Escape ends it early, back to the menu it was chosen from; left
// alone it plays to its win; either way a new game waits at the opening picture afterwards.
TEST_F(BestRun, TheKeptRunPlaysInTheGamesWindow) {
    Demo demo;
    std::string error;
    ASSERT_TRUE(readDemo(runPath(), demo, error)) << error;
    std::vector<ScriptedFrame> frames;
    ASSERT_TRUE(parseDemoScript("wait 3s\ntap Escape\nwait 10f\nwait 200s\n", "live", frames, error)) << error;
    int width = 0, height = 0;
    ASSERT_EQ(openWindow(WindowRequest{320, 200, false}, width, height, false), 0);
    ScriptedPlatform input(frames);
    {
        std::ostringstream console;
        struct Restored {
            std::streambuf* previous;
            ~Restored() { std::cout.rdbuf(previous); }
        } restored{std::cout.rdbuf(console.rdbuf())};
        GameProgram program(input, width, height);
        std::optional<RunTimes> won;
        std::uint64_t stepsWatched = 0;
        program.afterStep = [&](const Game& game) {
            stepsWatched = game.stepsRun;
            if (game.rules.exitReached && !won)
                won = game.runTimes();
        };
        struct Watch {
            const char* what;
            bool toTheEnd;
        };
        for (const Watch& watch : {Watch{"Escape pressed", false}, Watch{"left alone", true}}) {
            SCOPED_TRACE(watch.what);
            won.reset();
            stepsWatched = 0;
            program.watchRun(demo);
            EXPECT_TRUE(program.watching());
            while (program.watching() && program.screen() != Screen::done)
                program.runFrame();
            EXPECT_FALSE(program.watching());
            EXPECT_EQ(program.screen(), Screen::opening);
            EXPECT_EQ(program.game().stepsRun, 0u) << "a new game waits";
            EXPECT_EQ(won.has_value(), watch.toTheEnd);
            if (watch.toTheEnd) {
                ASSERT_TRUE(won.has_value());
                EXPECT_EQ(won->total, *readBestTimesFile(timesPath()).best.total);
            } else {
                EXPECT_GT(stepsWatched, 100u);
                EXPECT_LT(stepsWatched, 200u);
                program.runFrame(); // Escape still held: it left the run, it does not quit too
                EXPECT_EQ(program.screen(), Screen::menu) << "back to the menu the run was chosen from";
                program.runFrame();
                EXPECT_EQ(program.screen(), Screen::menu) << "the Escape held is no press in the menu";
            }
        }
    }
    closeWindow();
}

// Played with splits on against best times made for the test: a best total no walkthrough
// beats, every room at 10 s but room 3, which has no best yet.
TEST_F(BestRun, ASlowerRunLeavesTheKeptOneAndItsSplitsShowEachRoomAgainstItsBest) {
    std::string times = "total_ms = 1000\ntotal_run = \"best-run.vxd\"\n[rooms_ms]\nroom1 = 10000\n"
                        "room2 = 10000\nroom4 = 10000\nroom5 = 10000\nroom6 = 10000\n";
    std::string there = copyWith("slower", times, "the old run\n");
    Settings splitsOn;
    splitsOn.hud.splits = true;
    std::vector<std::string> splitsShown;
    std::optional<RunTimes> run;
    std::string roomsLine;
    SessionResult slower = winKeepingTimes(there + "/best-times.toml", {}, splitsOn, [&](GameProgram& program) {
        const Game& game = program.game();
        std::string line = program.roomSplits().line(game.stepsRun);
        if (!line.empty() && (splitsShown.empty() || splitsShown.back() != line))
            splitsShown.push_back(line);
        if (game.rules.exitReached && !run)
            run = game.runTimes();
        if (!program.roomsLine().empty()) // the ending's frames after the one the exit was reached in
            roomsLine = program.roomsLine();
    });
    ASSERT_TRUE(slower.won);
    EXPECT_EQ(contentsOf(there + "/best-run.vxd"), "the old run\n");
    BestTimesRead after = readBestTimesFile(there + "/best-times.toml");
    EXPECT_EQ(after.best.total, Milliseconds(1000));
    EXPECT_EQ(after.best.totalRun, "best-run.vxd");

    ASSERT_TRUE(run.has_value());
    std::vector<std::string> expected;
    for (int room = 1; room <= roomCount; ++room) {
        Milliseconds time = run->rooms[std::size_t(room - 1)];
        expected.push_back("Room " + std::to_string(room) + " " + formatRunTime(time) +
                           (room == 3 ? "" : "  " + formatSplitDifference(time, 10000)));
    }
    EXPECT_EQ(splitsShown, expected);
    EXPECT_EQ(roomsLine, roomTimesLine(*run));
}

// The writer is a process of its own, started afresh: a fork of one that has drawn with GL may
// not draw again.
TEST_F(BestRun, AWriterKilledBeforeTheRenameLeavesTheOldRun) {
    std::string there = copyWith("killed", "total_ms = 99999999\ntotal_run = \"best-run.vxd\"\n", "the old run\n");
    setenv("VEXALLOR_KILLED_WRITER_DIR", there.c_str(), 1);
    ProcessResult killed = runProcess("/proc/self/exe", {"--gtest_filter=KilledWriter.*"}, VEXALLOR_ASSETS_DIR, 600);
    unsetenv("VEXALLOR_KILLED_WRITER_DIR");
    EXPECT_EQ(killed.signal, SIGKILL) << killed.out << killed.err;
    EXPECT_EQ(contentsOf(there + "/best-run.vxd"), "the old run\n");
}

// The writer above: it wins and dies between writing the new run and renaming it.
TEST(KilledWriter, WinsAndDiesBeforeTheRename) {
    const char* there = std::getenv("VEXALLOR_KILLED_WRITER_DIR");
    if (!there)
        GTEST_SKIP() << "run by AWriterKilledBeforeTheRenameLeavesTheOldRun";
    winKeepingTimes(std::string(there) + "/best-times.toml", [] { std::raise(SIGKILL); });
    ADD_FAILURE() << "the writer was not killed";
}

} // namespace
