// Arguments of any bytes (split at NUL bytes) through the game's command line and the demo
// tool's: each accepts them or says why, and what the demo tool accepts is a command it has.
#include "app/command_line.h"
#include "demo/demo_options.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"vexallor"};
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start <= bytes.size() && words.size() < 16;) {
        std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        words.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());

    std::ostringstream out, err;
    WindowRequest request;
    if (!parseCommandLine(int(argv.size()), argv.data(), request, out) && out.str().find("ERROR: ") == std::string::npos)
        std::abort();

    DemoOptions options;
    int status = parseDemoOptions(int(argv.size()), argv.data(), options, out, err);
    bool known = options.command == "record" || options.command == "play" || options.command == "timedemo" ||
                 options.command == "verify";
    if ((status == 2 && err.str().empty()) || (status < 0 && !known))
        std::abort();
    return 0;
}
