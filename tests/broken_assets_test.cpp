// Every file the game reads, broken three ways (missing, empty, cut in half or filled with
// random bytes): the real game must say what went wrong and end with the right status, never
// crash or hang. Runs the game through a short script: Enter, walk a second, Escape.
#include "tests/support/process.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <set>
#include <cstdlib>
#include <thread>

namespace {

namespace fs = std::filesystem;

enum class Fault { Missing, Empty, Garbled };
const char* faultName(Fault fault) {
    return fault == Fault::Missing ? "missing" : fault == Fault::Empty ? "empty" : "garbled";
}

struct Case {
    std::string file; // relative to the assets directory
    Fault fault;
};

struct Outcome {
    Case c;
    ProcessResult result;
};

// Cut text files in half (a shader that stops mid-function); fill binary files with noise of
// their own length, keeping nothing of their format.
void garble(const fs::path& path, unsigned seed) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::string ext = path.extension().string();
    bool text = path.parent_path().filename() == "Shaders" || ext == ".obj";
    if (text && seed % 2 == 0) {
        bytes.resize(bytes.size() / 2);
    } else {
        std::mt19937 random(seed);
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xff);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void applyFault(const std::string& assets, const Case& c, unsigned seed) {
    fs::path path = fs::path(assets) / c.file;
    if (c.fault == Fault::Missing)
        fs::remove(path);
    else if (c.fault == Fault::Empty)
        std::ofstream(path, std::ios::trunc).close();
    else
        garble(path, seed);
}

std::vector<std::string> filesTheGameReads() {
    std::vector<std::string> files;
    for (const char* dir : {"Shaders", "textures", "objects", "fonts", "sounds"})
        for (const auto& entry : fs::directory_iterator(fs::path(VEXALLOR_ASSETS_DIR) / dir))
            if (entry.is_regular_file() && entry.path().filename().string().rfind("LICENSE", 0) != 0)
                files.push_back(std::string(dir) + "/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// VEXALLOR_BROKEN_ASSETS=sample keeps every shader and one file of each format of the other
// kinds: each format goes through its own loading path, so the sample walks every path once.
// The sanitizer build uses it, where each run of the game costs several times as much.
std::vector<std::string> filesToBreak() {
    std::vector<std::string> files = filesTheGameReads();
    const char* choice = std::getenv("VEXALLOR_BROKEN_ASSETS");
    if (!choice || std::string(choice) != "sample")
        return files;
    std::vector<std::string> sample;
    std::set<std::string> formatsSeen;
    for (const std::string& file : files) {
        fs::path path(file);
        std::string format = path.parent_path().string() + path.extension().string();
        if (path.parent_path() == "Shaders" || formatsSeen.insert(format).second)
            sample.push_back(file);
    }
    return sample;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What the player must be told for each kind of file, and how the game must end.
void checkOutcome(const Outcome& o) {
    const std::string& file = o.c.file;
    const ProcessResult& r = o.result;
    std::string label = file + " " + faultName(o.c.fault) + "\n--- out:\n" + r.out.substr(0, 2000) +
                        "\n--- err:\n" + r.err.substr(0, 2000);
    ASSERT_FALSE(r.timedOut) << label;
    ASSERT_EQ(r.signal, 0) << "crashed: " << label;
    EXPECT_FALSE(contains(r.err, "AddressSanitizer") || contains(r.err, "runtime error:")) << label;
    if (file.rfind("Shaders/", 0) == 0) {
        EXPECT_EQ(r.exitStatus, 255) << label;
        if (o.c.fault == Fault::Missing)
            EXPECT_TRUE(contains(r.out, "Failed to open shader file: " + file)) << label;
        else
            EXPECT_TRUE(contains(r.out, "Failed to compile shader") ||
                        contains(r.out, "Failed to link shader program"))
                << label;
        return;
    }
    EXPECT_EQ(r.exitStatus, 0) << label;
    EXPECT_TRUE(contains(r.out, "result: ended before the exit")) << "the game ran to the Escape: " << label;
    if (file.rfind("textures/", 0) == 0 && file.size() > 4 && file.compare(file.size() - 4, 4, ".ktx") == 0) {
        // A broken compressed chain is passed over: the image beside it is read as ever.
        EXPECT_FALSE(contains(r.out, "failed")) << label;
    } else if (file.rfind("textures/", 0) == 0) {
        EXPECT_TRUE(contains(r.out, "failed")) << label;
    } else if (file.rfind("objects/", 0) == 0) {
        // Random bytes may still read as some shape; otherwise the load fails, said so.
        bool refused = contains(r.out, "failed to load" + file);
        EXPECT_TRUE(refused || (o.c.fault == Fault::Garbled && contains(r.out, file + " loaded"))) << label;
        if (o.c.fault != Fault::Garbled) {
            EXPECT_TRUE(refused) << label;
        }
    } else if (file.rfind("sounds/", 0) == 0) {
        // That sound is silent, said once on standard error with the file's name; nothing else changes.
        EXPECT_TRUE(contains(r.err, "Failed to load sound file: " + file)) << label;
        EXPECT_EQ(r.err.find("Failed to load sound file"), r.err.rfind("Failed to load sound file")) << label;
    } else {
        EXPECT_TRUE(contains(r.out, "ERROR::FREETYPE: Failed to load font")) << label;
    }
}

TEST(BrokenAssets, EveryFileBrokenEveryWayIsReportedWithoutACrash) {
    std::string script = makeTempDir() + "/walk.vxs";
    std::ofstream(script) << "tap Enter\nhold W 1s\ntap Escape\n";

    std::vector<Case> cases;
    for (const std::string& file : filesToBreak())
        for (Fault fault : {Fault::Missing, Fault::Empty, Fault::Garbled})
            cases.push_back({file, fault});

    std::vector<Outcome> outcomes(cases.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next++) < cases.size();) {
            std::string assets = copyAssetsToTemp();
            applyFault(assets, cases[i], unsigned(i));
            outcomes[i] = {cases[i], runProcess(VEXALLOR_DEMO_BINARY,
                                                {"play", script, "--size", "160", "100", "--assets", assets},
                                                assets, 300)};
            fs::remove_all(assets);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned n = 0; n < std::max(2u, std::thread::hardware_concurrency()); ++n)
        workers.emplace_back(worker);
    for (std::thread& w : workers)
        w.join();

    // The table of what happened, for the record.
    for (const Outcome& o : outcomes) {
        std::printf("%-44s %-8s status %3d%s\n", o.c.file.c_str(), faultName(o.c.fault), o.result.exitStatus,
                    o.result.signal ? " CRASHED" : "");
        checkOutcome(o);
    }
}

} // namespace
