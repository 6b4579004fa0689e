#include "demo/demo_options.h"
#include "demo/command_options.h"

#include <filesystem>

namespace {

constexpr std::size_t maxEveryFrames = 100000000; // over two weeks of game time

void addFile(CLI::App& command, DemoOptions& options) {
    command.add_option("FILE", options.file, "a recorded demo (first line 'vexallor-demo 1') or a script")
        ->required();
}

void addAssets(CLI::App& command, DemoOptions& options) {
    command.add_option("--assets", options.assetsDir,
                       "the game's data directory (default: the installed one, else assets/)");
}

// An empty path must stay empty, since that means the option was not given.
void makeAbsolute(std::string& path) {
    std::error_code error;
    if (!path.empty())
        path = std::filesystem::absolute(path, error).string();
}

} // namespace

int parseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::ostream& out,
                     std::ostream& err) {
    options = DemoOptions{};
    CLI::App app{"Records a game of Vexallor, plays it back exactly, plays scripts, and times playback.",
                 "vexallor-demo"};
    app.require_subcommand(0, 1); // none is told below, an unknown one by name

    CLI::App* record =
        app.add_subcommand("record", "play the game; every answer of the platform layer is written to FILE");
    record->add_option("FILE", options.file, "the recording to write (replaced only once it is whole)")
        ->required();
    addWindowSize(*record, options.width, options.height);
    record->add_option("fullscreen", options.fullScreen, "1 for full screen, 0 for a window (the default)")
        ->check(CLI::IsMember({0, 1}))
        ->needs("width");

    CLI::App* play = app.add_subcommand("play", "play FILE again on its recorded input, or a script");
    addFile(*play, options);
    std::vector<int> size;
    play->add_option("--size", size, "window size instead of the recording's")
        ->expected(2)
        ->check(windowSize());
    CLI::Option* shots =
        play->add_option("--shots", options.shotsDir, "write a screenshot of each room into DIR");
    play->add_option("--every", options.every, "also a screenshot every N frames")
        ->check(CLI::Range(std::size_t(1), maxEveryFrames))
        ->needs(shots);
    play->add_option("--trace", options.trace, "print where the player is every N frames")
        ->check(CLI::Range(std::size_t(1), maxEveryFrames));
    addAssets(*play, options);
    play->add_option("--audio", options.audioFile, "write the game's mix to a WAV file");

    CLI::App* timedemo =
        app.add_subcommand("timedemo", "play FILE as fast as possible and report the frame times");
    addFile(*timedemo, options);
    addWindowSize(*timedemo, options.width, options.height);
    addAssets(*timedemo, options);

    CLI::App* verify = app.add_subcommand(
        "verify", "replay a kept run on the virtual clock and confirm its win and its total to the tenth");
    verify->add_option("FILE", options.file, "a run the game kept (best-run.vxd)")->required();
    verify->add_option("--best-times", options.bestTimesFile,
                       "the best-times file to hold it against (default: the one beside FILE, when it names FILE)");
    addAssets(*verify, options);

    int status = parseCommandOptions(app, argc, argv, out, err);
    if (status >= 0)
        return status;
    if (app.get_subcommands().empty()) {
        err << app.help();
        return badOptionStatus;
    }
    if (size.size() == 2) {
        options.width = size[0];
        options.height = size[1];
    }
    options.command = app.get_subcommands().front()->get_name();
    for (std::string* path :
         {&options.file, &options.shotsDir, &options.assetsDir, &options.audioFile, &options.bestTimesFile})
        makeAbsolute(*path);
    return -1;
}
