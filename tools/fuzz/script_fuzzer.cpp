// A script of any bytes is read or refused with a message; one it reads plays a whole number of
// frames from entries that each last at least one.
#include "demo/demo_script.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    bool read = parseDemoScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.vxs", frames, error);
    if (read != error.empty())
        std::abort(); // read with an error, or refused without one
    for (const ScriptedFrame& frame : frames)
        if (frame.repeat == 0)
            std::abort();
    return 0;
}
