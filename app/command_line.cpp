/*
 * Takes the window request from the command line by position, stopping at the first argument that
 * fails.
 */
#include "app/command_line.h"

#include <sstream>

namespace {

template <typename T> bool extract(const char* text, T& value) {
    std::istringstream stream(text);
    // Reads a leading value and ignores what follows: "800x600" gives 800. A bool takes 0 or 1,
    // not "true".
    stream >> value;
    return !stream.fail() && !stream.bad();
}

} // namespace

bool parseCommandLine(int argc, const char* const* argv, WindowRequest& request, std::ostream& out) {
    request = WindowRequest();
    // argc counts the program name, so a width alone leaves the defaults.
    if (argc < 3)
        return true;

    out << "you are executing '" << argv[0] << "'" << std::endl;
    if (!extract(argv[1], request.width)) {
        out << "ERROR: could not parse first command-line-argument as integer." << std::endl;
        return false;
    }
    if (!extract(argv[2], request.height)) {
        out << "ERROR: could not parse second command-line-argument as integer." << std::endl;
        return false;
    }
    if (argc >= 4 && !extract(argv[3], request.fullScreen)) {
        out << "ERROR: could not parse third command-line-argument as boolean." << std::endl;
        return false;
    }
    return true;
}
