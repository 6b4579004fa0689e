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
#include <map>
#include <random>
#include <set>
#include <cstdlib>
#include <sys/stat.h>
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

// What stands at an asset's path may be no file of ours: a directory, a pipe nobody writes into,
// a file far too large, or a tiny file whose header claims a huge picture or an endless sound.
enum class Stand { Directory, Pipe, Huge, HugePicture, EndlessSound };

struct StandCase {
    std::string file; // relative to the assets directory
    Stand stand;
    std::string binary;
    int status;
    std::string outLine; // on standard output, as the game has always printed it
    std::string errLine; // on standard error: the file and why
};

// A 35-byte GIF whose screen and only frame claim 65535 x 65535 pixels.
std::string hugeGif() {
    return std::string("GIF89a\xff\xff\xff\xff\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                       "\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00\x3b",
                       35);
}

// The click with its header's 36-bit sample count at its largest.
std::string endlessFlac(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes[21] = char(bytes[21] | 0x0f);
    for (int i = 22; i < 26; ++i)
        bytes[std::size_t(i)] = char(0xff);
    return bytes;
}

void putInPlace(const fs::path& path, Stand stand) {
    std::uintmax_t bound = path.parent_path().filename() == "Shaders" ? 1u << 20 : 64u << 20;
    std::string endless = stand == Stand::EndlessSound ? endlessFlac(path) : "";
    fs::remove(path);
    if (stand == Stand::Directory)
        fs::create_directory(path);
    else if (stand == Stand::Pipe)
        mkfifo(path.c_str(), 0600);
    else if (stand == Stand::Huge) {
        std::ofstream(path).close();
        fs::resize_file(path, bound + 1);
    } else
        std::ofstream(path, std::ios::binary) << (stand == Stand::HugePicture ? hugeGif() : endless);
}

// Every entry under the assets with its kind and size, and a digest of each small file's bytes.
std::map<std::string, std::string> snapshot(const std::string& assets) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        std::string name = fs::relative(entry.path(), assets).string();
        fs::file_status status = entry.symlink_status();
        std::string kind = std::to_string(int(status.type()));
        if (fs::is_regular_file(status)) {
            kind += " " + std::to_string(fs::file_size(entry.path()));
            if (fs::file_size(entry.path()) < (4u << 20)) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                kind += " " + std::to_string(std::hash<std::string>()(bytes));
            }
        }
        entries[name] = kind;
    }
    return entries;
}

TEST(BrokenAssets, WhatStandsInPlaceOfAFileIsNamedWithoutAnAbortOrAHang) {
    std::string script = makeTempDir() + "/walk.vxs";
    std::ofstream(script) << "tap Enter\nhold W 1s\ntap Escape\n";
    const std::string demo = VEXALLOR_DEMO_BINARY, game = VEXALLOR_BINARY;
    const std::string shader = "Shaders/SimpleFragmentShader.fragmentshader";
    const std::string texture = "textures/7up.jpg", model = "objects/star.obj", sound = "sounds/click.flac";
    const std::string font = "fonts/arial.ttf";
    const std::string shaderOut = "Failed to open shader file: " + shader + "\n";
    const std::string textureErr = "Failed to load texture file: " + texture + " (";
    const std::string soundErr = "Failed to load sound file: " + sound + " (";
    const std::string fontOut = "ERROR::FREETYPE: Failed to load font\n", fontErr = "Failed to load font file: " + font + " (";
    const std::string modelOut = "failed to load" + model + "\n";
    std::vector<StandCase> cases;
    for (const std::string& binary : {demo, game}) {
        cases.push_back({shader, Stand::Directory, binary, 255, shaderOut, shader + ": is a directory\n"});
        cases.push_back({shader, Stand::Pipe, binary, 255, shaderOut, shader + ": is not a regular file\n"});
        cases.push_back({shader, Stand::Huge, binary, 255, shaderOut, shader + ": is larger than 1048576 bytes\n"});
    }
    const std::pair<Stand, std::string> kinds[] = {{Stand::Directory, "is a directory"},
                                                    {Stand::Pipe, "is not a regular file"},
                                                    {Stand::Huge, "is larger than 67108864 bytes"}};
    for (const auto& [stand, why] : kinds) {
        cases.push_back({texture, stand, demo, 0, "failed", textureErr + why + ")\n"});
        cases.push_back({model, stand, demo, 0, modelOut, model + ": " + why + "\n"});
        cases.push_back({sound, stand, demo, 0, "", soundErr + why + ")\n"});
        cases.push_back({font, stand, demo, 0, fontOut, fontErr + why + ")\n"});
    }
    cases.push_back({texture, Stand::HugePicture, demo, 0, "failed",
                     textureErr + "65535 x 65535 pixels, more than 16384 a side)\n"});
    cases.push_back({sound, Stand::EndlessSound, demo, 0, "", soundErr + "lasts 3116529 s, longer than 600 s)\n"});

    std::vector<ProcessResult> results(cases.size());
    std::vector<std::string> changed(cases.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next++) < cases.size();) {
            const StandCase& c = cases[i];
            std::string assets = copyAssetsToTemp();
            putInPlace(fs::path(assets) / c.file, c.stand);
            std::map<std::string, std::string> before = snapshot(assets);
            std::vector<std::string> arguments = {"160", "100", "0"};
            if (c.binary == demo)
                arguments = {"play", script, "--size", "160", "100", "--assets", assets};
            results[i] = runProcess(c.binary, arguments, assets, 300);
            std::map<std::string, std::string> after = snapshot(assets);
            for (const auto& [name, kind] : after)
                if (before[name] != kind)
                    changed[i] += name + " ";
            if (after.size() != before.size())
                changed[i] += "(entries added or removed)";
            fs::remove_all(assets);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned n = 0; n < std::max(2u, std::thread::hardware_concurrency() / 2); ++n)
        workers.emplace_back(worker);
    for (std::thread& w : workers)
        w.join();

    const char* standNames[] = {"directory", "pipe", "huge", "huge picture", "endless sound"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const StandCase& c = cases[i];
        const ProcessResult& r = results[i];
        std::string label = c.file + " as " + standNames[int(c.stand)] + " (" + fs::path(c.binary).filename().string() +
                            ")\n--- out:\n" + r.out.substr(0, 3000) + "\n--- err:\n" + r.err.substr(0, 2000);
        ASSERT_FALSE(r.timedOut) << label;
        ASSERT_EQ(r.signal, 0) << "crashed: " << label;
        EXPECT_EQ(r.exitStatus, c.status) << label;
        EXPECT_TRUE(contains(r.out, c.outLine)) << label;
        EXPECT_TRUE(contains(r.err, c.errLine)) << label;
        EXPECT_EQ(changed[i], "") << "files changed under the assets: " << label;
        if (c.status == 0) {
            EXPECT_TRUE(contains(r.out, "result: ended before the exit")) << "the game ran to the Escape: " << label;
        }
    }
}

} // namespace
