// A recording of any bytes is read or refused with a message; one that is read, written back
// record by record, reads again as the same records.
#include "app/demo_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Written back, a record reads as the same line: every field it holds is in its text.
bool sameRecord(const DemoRecord& a, const DemoRecord& b) {
    return a.kind == b.kind && formatDemoRecord(a) == formatDemoRecord(b) && a.text == b.text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Demo demo;
    std::string error;
    if (!parseDemo(std::string(reinterpret_cast<const char*>(data), size), "fuzz.vxd", demo, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    std::string written = "vexallor-demo " + std::to_string(demoFormatVersion) + "\nwindow " + std::to_string(demo.width) + " " + std::to_string(demo.height) +
                          " " + (demo.fullScreen ? "1" : "0") + "\n";
    for (const DemoRecord& record : demo.records)
        written += formatDemoRecord(record) + "\n";
    written += "end\n";
    Demo again;
    if (!parseDemo(written, "again.vxd", again, error) || again.records.size() != demo.records.size() ||
        again.width != demo.width || again.height != demo.height || again.fullScreen != demo.fullScreen)
        std::abort();
    for (std::size_t i = 0; i < demo.records.size(); ++i)
        if (!sameRecord(demo.records[i], again.records[i]))
            std::abort();
    return 0;
}
