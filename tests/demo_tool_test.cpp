// What a user hands the demo tool and the benchmarks, through the real programs: bad options and
// values named with what is wrong, output places refused before any game starts, and files that
// stay as they were when an output cannot be written whole.
#include "app/demo_file.h"
#include "tests/support/process.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeWhole(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string benchProgram(const std::string& name) {
#ifdef VEXALLOR_BENCH_DIR
    return std::string(VEXALLOR_BENCH_DIR) + "/" + name;
#else
    return "";
#endif
}

struct OptionCase {
    std::string program; // the demo tool, or a benchmark's name
    std::vector<std::string> arguments;
    std::string message; // the whole first line on standard error
};

TEST(CommandOptions, BadOptionsAndValuesAreNamedWithWhatIsWrong) {
    const std::string demo = VEXALLOR_DEMO_BINARY;
    const std::string script = std::string(VEXALLOR_SOURCE_DIR) + "/demos/lose-room1.vxs";
    const std::string pixels = "must be a whole number of pixels";
    const OptionCase cases[] = {
        {demo, {"fly"}, "vexallor-demo: The following argument was not expected: fly"},
        {demo, {"play"}, "vexallor-demo: FILE is required"},
        {demo,
         {"play", script, "--trace", "0"},
         "vexallor-demo: --trace: Value 0 not in range 1 to 100000000"},
        {demo,
         {"play", script, "--shots", "x", "--every", "0"},
         "vexallor-demo: --every: Value 0 not in range 1 to 100000000"},
        {demo, {"play", script, "--every", "5"}, "vexallor-demo: --every requires --shots"},
        {demo,
         {"play", script, "--size", "-5", "7"},
         "vexallor-demo: --size: the width " + pixels + " from 1 to 16384, not -5"},
        {demo,
         {"play", script, "--size", "640", "32767"},
         "vexallor-demo: --size: the height " + pixels + " from 1 to 16384, not 32767"},
        {demo,
         {"play", script, "--size", "640", "tall"},
         "vexallor-demo: --size: the height " + pixels + ", not 'tall'"},
        {demo,
         {"play", script, "--size", "640"},
         "vexallor-demo: --size: At least 2 required but received 1"},
        {demo, {"play", script, "--wat"}, "vexallor-demo: The following argument was not expected: --wat"},
        {demo, {"record", "r.vxd", "640"}, "vexallor-demo: width requires height"},
        {demo,
         {"record", "r.vxd", "0", "480"},
         "vexallor-demo: width: the width " + pixels + " from 1 to 16384, not 0"},
        {demo, {"record", "r.vxd", "640", "480", "2"}, "vexallor-demo: fullscreen: 2 not in {0,1}"},
        {demo,
         {"timedemo", script, "100000", "600"},
         "vexallor-demo: width: the width " + pixels + " from 1 to 16384, not 100000"},
        {"game_bench", {"--frames", "0"}, "game_bench: --frames: Value 0 not in range 1 to 100000000"},
        {"game_bench", {"nowhere.vxs"}, "game_bench: script: File does not exist: nowhere.vxs"},
        {"texture_use_bench", {"--every", "0"}, "texture_use_bench: --every: Value 0 not in range 1 to 100000"},
        {"frame_bench", {"800"}, "frame_bench: width requires height"},
        {"frame_bench", {"800", "600", "0"}, "frame_bench: runs: Value 0 not in range 1 to 100"},
        {"frame_bench",
         {"800", "-600"},
         "frame_bench: height: the height " + pixels + " from 1 to 16384, not -600"},
        {"soak_bench", {"5", "320", "abc"}, "soak_bench: height: the height " + pixels + ", not 'abc'"},
        {"physics_step_bench",
         {"extra"},
         "physics_step_bench: The following argument was not expected: extra"},
    };
    for (const OptionCase& c : cases) {
        std::string program = c.program == demo ? demo : benchProgram(c.program);
        if (program.empty())
            continue; // built without the benchmarks
        ProcessResult result = runProcess(program, c.arguments, VEXALLOR_ASSETS_DIR, 60);
        std::string label = c.program + " " + (c.arguments.empty() ? "" : c.arguments.back());
        EXPECT_EQ(result.exitStatus, 2) << label << ": " << result.err;
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.message) << label;
        EXPECT_EQ(result.out, "") << label << ": nothing may start";
    }
}

TEST(CommandOptions, HelpForEveryProgramAndCommand) {
    std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
        {VEXALLOR_DEMO_BINARY, {"--help"}},
        {VEXALLOR_DEMO_BINARY, {"record", "--help"}},
        {VEXALLOR_DEMO_BINARY, {"play", "--help"}},
        {VEXALLOR_DEMO_BINARY, {"timedemo", "--help"}},
    };
    for (const char* bench : {"game_bench", "frame_bench", "soak_bench", "physics_step_bench", "texture_use_bench"})
        if (!benchProgram(bench).empty())
            runs.push_back({benchProgram(bench), {"--help"}});
    for (const auto& [program, arguments] : runs) {
        ProcessResult result = runProcess(program, arguments, VEXALLOR_ASSETS_DIR, 60);
        std::string label = program + " " + arguments.front();
        EXPECT_EQ(result.exitStatus, 0) << label << result.err;
        EXPECT_NE(result.out.find("Usage: "), std::string::npos) << label << result.out;
        EXPECT_NE(result.out.find("--help"), std::string::npos) << label;
    }
    ProcessResult play = runProcess(VEXALLOR_DEMO_BINARY, {"play", "--help"}, VEXALLOR_ASSETS_DIR, 60);
    for (const char* option : {"--size", "--shots", "--every", "--trace", "--assets", "--audio"})
        EXPECT_NE(play.out.find(option), std::string::npos) << option;
}

// Output places that cannot be written are refused before the game starts (status 2, the path
// and the reason), and no file is touched: --shots at a file or under /proc aborted with an
// uncaught filesystem_error, and --audio over the script being played overwrote it with WAV data.
TEST(DemoOutputs, PlacesThatCannotBeWrittenAreRefusedFirst) {
    const std::string dir = makeTempDir("vexallor-outputs");
    const std::string script = dir + "/victim.vxs", file = dir + "/a-file";
    const std::string scriptText = "tap Enter\nwait 2f\ntap Escape\n";
    writeWhole(script, scriptText);
    writeWhole(file, "keep me\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--shots", file}, "vexallor-demo: --shots: cannot write into " + file + ": Not a directory"},
        {{"--shots", "/proc/vexallor-shots"},
         "vexallor-demo: --shots: cannot write into /proc/vexallor-shots: "},
        {{"--audio", script},
         "vexallor-demo: --audio: " + script + " is the file being played; it is left as it is"},
        {{"--audio", dir + "/../" + fs::path(dir).filename().string() + "/victim.vxs"},
         "vexallor-demo: --audio: " + dir + "/../"},
        {{"--audio", dir}, "vexallor-demo: --audio: cannot write " + dir + ": it is a directory"},
        {{"--audio", "/proc/vexallor.wav"}, "vexallor-demo: --audio: cannot write /proc/vexallor.wav: "},
        {{"--assets", dir},
         "vexallor-demo: " + dir + " is not the game's data directory (it has no Shaders/)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"play", script, "--size", "320", "200"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProcessResult result = runProcess(VEXALLOR_DEMO_BINARY, arguments, VEXALLOR_ASSETS_DIR, 120);
        EXPECT_EQ(result.signal, 0) << c.message;
        EXPECT_EQ(result.exitStatus, 2) << c.message << ": " << result.err;
        EXPECT_EQ(result.err.substr(0, c.message.size()), c.message) << result.err;
        EXPECT_EQ(result.out, "") << c.message << ": the game must not start";
        EXPECT_EQ(readWhole(script), scriptText) << c.message;
        EXPECT_EQ(readWhole(file), "keep me\n") << c.message;
    }
    EXPECT_EQ(fs::directory_iterator(dir) != fs::directory_iterator(), true);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 2u) << "no temporary file is left beside the outputs";
    fs::remove_all(dir);
}

// Runs the demo tool with writes limited to `kilobytes` (SIGXFSZ ignored, so a write past the
// limit fails as on a full disk), from a shell that may drive it further.
ProcessResult withFullDisk(int kilobytes, const std::string& shellScript,
                           const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {
        "-c", "trap '' XFSZ; ulimit -f " + std::to_string(kilobytes) + "; " + shellScript,
        VEXALLOR_DEMO_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runProcess("/bin/bash", all, VEXALLOR_ASSETS_DIR, 300);
}

// The mix and the screenshots of a game that ran: a write that fails on a full disk ends with status
// 4 and the reason, and the old file stays.
TEST(DemoOutputs, AFullDiskLeavesTheOldFileAndSaysSo) {
    const std::string dir = makeTempDir("vexallor-full");
    const std::string script = dir + "/three-seconds.vxs", audio = dir + "/mix.wav";
    writeWhole(script, "tap Enter\nwait 3s\ntap Escape\n");
    writeWhole(audio, "the old mix\n");
    ProcessResult result =
        withFullDisk(40, "exec \"$0\" \"$@\"", {"play", script, "--size", "320", "200", "--audio", audio});
    EXPECT_EQ(result.exitStatus, 4) << result.err;
    EXPECT_NE(result.err.find("vexallor-demo: cannot write " + audio + ": "), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("; it is left as it was"), std::string::npos) << result.err;
    EXPECT_EQ(readWhole(audio), "the old mix\n");

    // Without the limit the same run writes the whole mix over it: a WAV of three seconds and more.
    ProcessResult whole =
        runProcess(VEXALLOR_DEMO_BINARY, {"play", script, "--size", "320", "200", "--audio", audio},
                   VEXALLOR_ASSETS_DIR, 300);
    EXPECT_EQ(whole.exitStatus, 0) << whole.err;
    std::string wav = readWhole(audio);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_GT(wav.size(), std::size_t(3 * 44100 * 4));

    // A screenshot that cannot be written makes the status non-zero, and says why.
    const std::string shots = dir + "/shots";
    ProcessResult shot = withFullDisk(
        0, "exec \"$0\" \"$@\"", {"play", script, "--size", "320", "200", "--shots", shots, "--every", "60"});
    EXPECT_EQ(shot.exitStatus, 4) << shot.err;
    EXPECT_NE(shot.err.find("vexallor-demo: cannot write the screenshot " + shots + "/frame-000000.png: File too large\n"),
              std::string::npos)
        << shot.err;
    fs::remove_all(dir);
}

// `record` replaced its file before the game started: with no display it left an empty recording
// in place of a good one, killed midway a truncated one, on a full disk a cut one with status 0.
TEST(DemoOutputs, RecordingOverAFileKeepsItUntilTheNewOneIsWhole) {
    const std::string dir = makeTempDir("vexallor-record");
    const std::string recording = dir + "/good.vxd";
    const std::string good = readWhole(std::string(VEXALLOR_SOURCE_DIR) + "/demos/walkthrough.vxs");
    writeWhole(recording, good);

    ProcessResult noDisplay =
        runProcess("/usr/bin/env", {"-u", "DISPLAY", VEXALLOR_DEMO_BINARY, "record", recording},
                   VEXALLOR_ASSETS_DIR, 120);
    EXPECT_EQ(noDisplay.exitStatus, 255) << noDisplay.err;
    EXPECT_NE(noDisplay.err.find("vexallor-demo: the game did not start: nothing recorded, " + recording +
                                 " is left as it was"),
              std::string::npos)
        << noDisplay.err;
    EXPECT_EQ(noDisplay.out.find("recorded:"), std::string::npos) << noDisplay.out;
    EXPECT_EQ(readWhole(recording), good);

    // Killed while it records (SIGKILL after eight seconds on the opening picture).
    ProcessResult killed =
        runProcess(VEXALLOR_DEMO_BINARY, {"record", recording, "320", "200"}, VEXALLOR_ASSETS_DIR, 8);
    EXPECT_TRUE(killed.timedOut);
    EXPECT_EQ(killed.signal, SIGKILL);
    EXPECT_EQ(readWhole(recording), good) << "the previous recording stays as it was";
    bool recordedBeside = false;
    for (const auto& entry : fs::directory_iterator(dir))
        recordedBeside |= entry.path() != recording;
    EXPECT_TRUE(recordedBeside) << "the killed recording was being written beside it";
    fs::remove_all(dir);
}

// A full disk while recording: the game ends normally on Escape, the recording cannot be written.
// It presses a key on the game's window, so the test runs alone (RUN_SERIAL).
TEST(DemoOutputs, RecordingOnAFullDiskEndsWithItsReason) {
    if (runProcess("/bin/sh", {"-c", "command -v xdotool"}, "/", 10).exitStatus != 0)
        GTEST_SKIP() << "xdotool is not installed";
    const std::string dir = makeTempDir("vexallor-record-full");
    const std::string recording = dir + "/good.vxd";
    writeWhole(recording, "the old recording\n");
    ProcessResult result = withFullDisk(
        2,
        "\"$0\" \"$@\" & game=$!; "
        "id=$(timeout 240 xdotool search --sync --name '^Vexallor$' | head -n 1); sleep 1; "
        "xdotool windowfocus --sync \"$id\" 2>/dev/null; xdotool key --window \"$id\" Escape; wait $game",
        {"record", recording, "320", "200", "0"});
    EXPECT_EQ(result.exitStatus, 4) << result.out << result.err;
    EXPECT_NE(result.err.find("vexallor-demo: cannot write " + recording + ": File too large; " + recording +
                              " is left as it was"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.out.find("recorded:"), std::string::npos);
    EXPECT_EQ(readWhole(recording), "the old recording\n");
    fs::remove_all(dir);
}

} // namespace

namespace {

// Runs the demo tool from a shell that first applies `redirect` (">&-" closes standard output).
ProcessResult demoFromShell(const std::string& redirect, const std::vector<std::string>& arguments,
                            double timeoutSeconds = 120) {
    std::vector<std::string> all = {"-c", "exec \"$0\" \"$@\" " + redirect, VEXALLOR_DEMO_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runProcess("/bin/sh", all, VEXALLOR_ASSETS_DIR, timeoutSeconds);
}

// The kind of what stands at a path, without following a link.
std::string kindAt(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return "nothing";
    if (S_ISLNK(status.st_mode))
        return "link";
    if (S_ISCHR(status.st_mode))
        return "character device";
    if (S_ISFIFO(status.st_mode))
        return "fifo";
    if (S_ISSOCK(status.st_mode))
        return "socket";
    return S_ISREG(status.st_mode) ? "file" : "other";
}

// Hidden files below `dir`: temporary files a writer left behind.
std::vector<std::string> hiddenFilesIn(const std::string& dir) {
    std::vector<std::string> hidden;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().filename().string().front() == '.')
            hidden.push_back(entry.path().string());
    return hidden;
}

void bindSocket(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    close(fd); // the socket file stays
}

bool isWav(const std::string& path) {
    std::string wav = readWhole(path);
    return wav.substr(0, 4) == "RIFF" && wav.size() > 44;
}

} // namespace

// Where --audio points decides how it is written: a file (new, old, or behind a link) is replaced
// whole, a device or a FIFO is written in place and stays what it was, anything else is refused.
// A closed standard output or error gave its descriptor to the mix, which then held the console
// lines; /dev/null itself was replaced by a regular file when the tool ran as root.
TEST(DemoOutputs, EachKindOfTargetIsWrittenAsWhatItIsOrRefused) {
    const std::string dir = makeTempDir("vexallor-targets");
    const std::string script = dir + "/short.vxs", elsewhere = dir + "/elsewhere";
    writeWhole(script, "tap Enter\nwait 1s\ntap Escape\n");
    struct Case {
        std::string name;
        std::function<void(const std::string& target)> make;
        std::string redirect;
        std::vector<std::string> more; // --trace writes to standard error
        int status;
        std::string message;                     // the start of standard error's last line
        std::string kindAfter;                   // what stands at the target afterwards
        std::string wavAt;                       // where the mix lands, empty for nowhere
    };
    const std::string linked = elsewhere + "/linked.wav", dangling = elsewhere + "/new.wav";
    const Case cases[] = {
        {"new file, standard output closed", [](const std::string&) {}, ">&-", {}, 0, "", "file", "{target}"},
        {"new file, standard error closed", [](const std::string&) {}, "2>&-", {"--trace", "5"}, 0, "", "file",
         "{target}"},
        {"old file, both closed", [](const std::string& t) { writeWhole(t, "the old mix\n"); }, ">&- 2>&-",
         {"--trace", "5"}, 0, "", "file", "{target}"},
        {"a copy of /dev/null",
         [](const std::string& t) { ASSERT_EQ(mknod(t.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); }, "", {}, 0, "",
         "character device", ""},
        {"a FIFO nobody reads", [](const std::string& t) { ASSERT_EQ(mkfifo(t.c_str(), 0600), 0); }, "", {}, 2,
         "vexallor-demo: --audio: cannot write {target}: no program reads this FIFO", "fifo", ""},
        {"a socket", [](const std::string& t) { bindSocket(t); }, "", {}, 2,
         "vexallor-demo: --audio: cannot write {target}: it is a socket, not a file", "socket", ""},
        {"a link to an old file",
         [&](const std::string& t) {
             writeWhole(linked, "the old mix\n");
             fs::create_symlink(linked, t);
         },
         "", {}, 0, "", "link", linked},
        {"a link to no file yet", [&](const std::string& t) { fs::create_symlink("elsewhere/new.wav", t); }, "", {},
         0, "", "link", dangling},
    };
    // The mix of the same game with the console where it belongs.
    const std::string reference = dir + "/reference.wav";
    ASSERT_EQ(demoFromShell("", {"play", script, "--size", "320", "200", "--audio", reference}).exitStatus, 0);
    const std::string referenceMix = readWhole(reference);
    ASSERT_TRUE(isWav(reference));
    auto expand = [](std::string text, const std::string& target) {
        std::size_t at = text.find("{target}");
        return at == std::string::npos ? text : text.replace(at, 8, target);
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(elsewhere);
        const std::string target = dir + "/mix" + std::to_string(number++) + ".wav";
        c.make(target);
        std::vector<std::string> arguments = {"play", script, "--size", "320", "200", "--audio", target};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        ProcessResult result = demoFromShell(c.redirect, arguments);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        if (!c.message.empty()) {
            EXPECT_EQ(result.err.substr(0, expand(c.message, target).size()), expand(c.message, target)) << result.err;
        }
        EXPECT_EQ(kindAt(target), c.kindAfter);
        if (!c.wavAt.empty()) {
            std::string wavAt = expand(c.wavAt, target);
            EXPECT_TRUE(readWhole(wavAt) == referenceMix) << wavAt << " holds another mix, or console lines";
        }
        EXPECT_EQ(hiddenFilesIn(dir), std::vector<std::string>{});
        fs::remove(target);
        fs::remove_all(elsewhere);
    }
    fs::remove_all(dir);
}

// The timedemo's figures are its output: standard output on a full disk is a failed write.
TEST(DemoOutputs, FiguresThatCannotBeWrittenEndWithTheReason) {
    const std::string dir = makeTempDir("vexallor-figures");
    const std::string script = dir + "/short.vxs";
    writeWhole(script, "tap Enter\nwait 1s\ntap Escape\n");
    ProcessResult full = demoFromShell(">/dev/full", {"timedemo", script});
    EXPECT_EQ(full.exitStatus, 4) << full.err;
    EXPECT_NE(full.err.find("vexallor-demo: cannot write the timedemo's figures to standard output: No space left "
                            "on device"),
              std::string::npos)
        << full.err;
    ProcessResult written = demoFromShell("", {"timedemo", script});
    EXPECT_EQ(written.exitStatus, 0) << written.err;
    EXPECT_NE(written.out.find("average fps: "), std::string::npos) << written.out;
    fs::remove_all(dir);
}

namespace {

// The demo tool started with every signal as the system gives it (a shell's background job would
// ignore SIGINT), its console on /dev/null.
pid_t startDemo(const std::vector<std::string>& arguments) {
    pid_t child = fork();
    if (child != 0)
        return child;
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        signal(signalNumber, SIG_DFL);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    if (chdir(VEXALLOR_ASSETS_DIR) != 0)
        _exit(127);
    std::vector<std::string> all = {VEXALLOR_DEMO_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// How the child ended: the signal that ended it, or -1 when it exited or did not end in time.
int endingSignal(pid_t child, int timeoutSeconds) {
    for (int tenth = 0; tenth < timeoutSeconds * 10; ++tenth) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
        usleep(100000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

bool waitForHiddenFile(const std::string& dir, int timeoutSeconds) {
    for (int tenth = 0; tenth < timeoutSeconds * 10; ++tenth) {
        if (!hiddenFilesIn(dir).empty())
            return true;
        usleep(100000);
    }
    return false;
}

} // namespace

// Ctrl-C, SIGTERM, SIGHUP or SIGPIPE while recording or writing the mix left the hidden file it
// was writing beside the target, and so did a fatal start-up error. Each now ends with the signal
// as before, the old file as it was and nothing else beside it.
TEST(DemoOutputs, AnEndedRunLeavesNoTemporaryFile) {
    const std::string dir = makeTempDir("vexallor-signals");
    const std::string script = dir + "/long.vxs", target = dir + "/out";
    writeWhole(script, "tap Enter\nwait 600s\ntap Escape\n");
    const std::vector<std::vector<std::string>> runs = {
        {"play", script, "--size", "320", "200", "--audio", target},
        {"record", target, "320", "200"},
    };
    for (const std::vector<std::string>& run : runs) {
        for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
            SCOPED_TRACE(run[0] + " ended by " + strsignal(signalNumber));
            writeWhole(target, "the old output\n");
            pid_t child = startDemo(run);
            ASSERT_TRUE(waitForHiddenFile(dir, 60));
            usleep(500000); // well into the game
            kill(child, signalNumber);
            EXPECT_EQ(endingSignal(child, 60), signalNumber);
            EXPECT_EQ(readWhole(target), "the old output\n");
            std::vector<std::string> left = hiddenFilesIn(dir);
            EXPECT_EQ(left, std::vector<std::string>{});
            for (const std::string& file : left)
                fs::remove(file);
        }
    }

    // A fatal start-up error: a shader missing from a copy of the assets.
    const std::string assets = copyAssetsToTemp();
    fs::remove(assets + "/Shaders/DepthRTT.fragmentshader");
    ProcessResult missingShader = runProcess(
        VEXALLOR_DEMO_BINARY, {"play", script, "--size", "320", "200", "--assets", assets, "--audio", target}, "/");
    EXPECT_EQ(missingShader.exitStatus, 255) << missingShader.err;
    EXPECT_NE(missingShader.out.find("Shaders/DepthRTT.fragmentshader"), std::string::npos) << missingShader.out;
    EXPECT_EQ(readWhole(target), "the old output\n");
    EXPECT_EQ(hiddenFilesIn(dir), std::vector<std::string>{});
    fs::remove_all(assets);
    fs::remove_all(dir);
}

// A file takes its target's name only once it is on the disk: each rename of a hidden file over
// its target follows a sync of that same file (a kill cannot show a missing sync; the system's
// record of the calls does).
TEST(DemoOutputs, EachFileIsSyncedBeforeItTakesItsName) {
    if (runProcess("/bin/sh", {"-c", "command -v strace"}, "/", 10).exitStatus != 0)
        GTEST_SKIP() << "strace is not installed";
    const std::string dir = makeTempDir("vexallor-sync");
    const std::string script = dir + "/short.vxs", audio = dir + "/mix.wav", log = dir + "/calls";
    writeWhole(script, "tap Enter\nwait 1s\ntap Escape\n");
    // LeakSanitizer cannot run under ptrace: a sanitizer build traced here looks for no leaks.
    ProcessResult traced = runProcess(
        "/usr/bin/strace", {"-f", "-y", "-e", "trace=fsync,fdatasync,rename,renameat,renameat2", "-o", log,
                            "-E", "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0", VEXALLOR_DEMO_BINARY, "play", script, "--size", "320", "200", "--audio", audio,
                            "--shots", dir + "/shots", "--every", "30"},
        VEXALLOR_ASSETS_DIR, 300);
    ASSERT_EQ(traced.exitStatus, 0) << traced.err;
    std::ifstream calls(log);
    std::vector<std::string> synced, renamedUnsynced, renamed;
    for (std::string line; std::getline(calls, line);) {
        std::size_t open = line.find("sync(");
        std::size_t from = line.find("rename");
        if (open != std::string::npos && line.find('<', open) != std::string::npos) {
            std::size_t start = line.find('<', open) + 1;
            synced.push_back(line.substr(start, line.find('>', start) - start));
        } else if (from != std::string::npos && line.find("= 0") != std::string::npos) {
            std::size_t start = line.find('"', from) + 1;
            std::string temporary = line.substr(start, line.find('"', start) - start);
            renamed.push_back(temporary);
            if (std::find(synced.begin(), synced.end(), temporary) == synced.end())
                renamedUnsynced.push_back(temporary);
        }
    }
    EXPECT_EQ(renamed.size(), 4u) << "the mix and three screenshots";
    EXPECT_EQ(renamedUnsynced, std::vector<std::string>{});
    EXPECT_TRUE(isWav(audio));
    fs::remove_all(dir);
}

// `record` with a closed standard output or error wrote the game's console into the recording,
// said "recorded" and left a file `play` refuses; recording to a copy of /dev/null replaced it.
// It presses Escape on the game's window, so the test runs alone (RUN_SERIAL).
TEST(DemoOutputs, RecordingWithClosedStreamsOrToADeviceKeepsEachInItsPlace) {
    if (runProcess("/bin/sh", {"-c", "command -v xdotool"}, "/", 10).exitStatus != 0)
        GTEST_SKIP() << "xdotool is not installed";
    const std::string dir = makeTempDir("vexallor-record-streams");
    const std::string device = dir + "/null";
    ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    struct Case {
        std::string redirect, target;
        bool playable; // a regular recording that `play` takes again
    };
    const Case cases[] = {
        {">&-", dir + "/closed-output.vxd", true},
        {"2>&-", dir + "/closed-error.vxd", true},
        {"", device, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.redirect + " " + c.target);
        ProcessResult recorded = runProcess(
            "/bin/sh",
            {"-c",
             "\"$0\" \"$@\" " + c.redirect + " & game=$!; "
             "id=$(timeout 240 xdotool search --sync --name '^Vexallor$' | head -n 1); sleep 1; "
             "xdotool windowfocus --sync \"$id\" 2>/dev/null; xdotool key --window \"$id\" Escape; wait $game",
             VEXALLOR_DEMO_BINARY, "record", c.target, "320", "200", "0"},
            VEXALLOR_ASSETS_DIR, 300);
        EXPECT_EQ(recorded.exitStatus, 0) << recorded.err;
        if (c.playable) {
            EXPECT_EQ(readWhole(c.target).rfind("vexallor-demo " + std::to_string(demoFormatVersion) + "\n", 0), 0u);
            ProcessResult played = runProcess(VEXALLOR_DEMO_BINARY, {"play", c.target}, VEXALLOR_ASSETS_DIR, 300);
            EXPECT_EQ(played.exitStatus, 0) << played.err;
        } else {
            EXPECT_EQ(kindAt(c.target), "character device");
        }
    }
    EXPECT_EQ(hiddenFilesIn(dir), std::vector<std::string>{});
    fs::remove_all(dir);
}

// What `play` is handed may be anything: each odd file gets its line and status 2, never a wait
// (a FIFO nobody writes to hung the tool on its open) or the memory of a device.
TEST(DemoInputs, OddFilesAreNamedAndNeverWaitedOn) {
    const std::string dir = makeTempDir("vexallor-inputs");
    const std::string fifo = dir + "/script.fifo", script = dir + "/short.vxs";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    writeWhole(script, "tap Enter\nwait 10f\ntap Escape\n");
    struct Case {
        std::string redirect, file;
        int status;
        std::string line; // the start of standard error
    };
    const Case cases[] = {
        {"", fifo, 2, "vexallor-demo: " + fifo + ": a FIFO that no program writes to"},
        {"", dir, 2, "vexallor-demo: " + dir + ": is a directory"},
        {"", "/dev/zero", 2, "vexallor-demo: /dev/zero: larger than "},
        {"< " + script, "/dev/stdin", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ProcessResult result = demoFromShell(c.redirect, {"play", c.file, "--size", "320", "200"}, 60);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        EXPECT_EQ(result.err.substr(0, c.line.size()), c.line) << result.err;
    }
    EXPECT_EQ(kindAt(fifo), "fifo");
    fs::remove_all(dir);
}
