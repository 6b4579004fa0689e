/*
 * Fills a CLI11 app's values from the command line and checks window sizes on the way. Both
 * validators end in checkSide, whose returned text CLI11 takes as the error message, with an empty
 * one meaning the value is accepted.
 */
#include "demo/command_options.h"
#include "app/window_size.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

std::string checkSide(const std::string& side, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // An empty text would otherwise pass as 0, since strtoll leaves nothing unread; errno catches
    // a number too large for long long.
    if (text.empty() || *end != '\0' || errno != 0)
        return "the " + side + " must be a whole number of pixels, not '" + text + "'";
    return windowSideProblem(side, double(value));
}

} // namespace

int parseCommandOptions(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                        std::ostream& err) {
    // CallForHelp derives from ParseError, so its handler comes first; the other way round, --help
    // would end with badOptionStatus.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        err << app.get_name() << ": " << error.what() << "\n"
            << "(" << app.get_name() << " --help tells the options)\n";
        return badOptionStatus;
    }
    return -1;
}

CLI::Validator windowSide(const std::string& side) {
    return CLI::Validator([side](std::string& text) { return checkSide(side, text); }, "PIXELS");
}

CLI::Option* addWindowSize(CLI::App& app, int& width, int& height) {
    CLI::Option* widthOption = app.add_option("width", width, "window width")->check(windowSide("width"));
    CLI::Option* heightOption =
        app.add_option("height", height, "window height")->check(windowSide("height"));
    widthOption->needs(heightOption);
    heightOption->needs(widthOption);
    return widthOption;
}

CLI::Validator windowSize() {
    // CLI11 checks the values in order: a width, then a height.
    auto checked = std::make_shared<int>(0);
    // Copies of the lambda share one count, so the first value is checked as a width and the
    // second as a height.
    return CLI::Validator(
        [checked](std::string& text) { return checkSide((*checked)++ % 2 == 0 ? "width" : "height", text); },
        "W H");
}
