// Sound files read whatever stands at their path; a header's claims are bounded before anything
// is allocated for them.
#include "sound/sound_file.h"
#include "tests/support/process.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The click, with its header's sample count (36 bits of STREAMINFO) set to `claimed`.
std::string clickClaiming(const std::string& path, std::uint64_t claimed) {
    std::ifstream in("sounds/click.flac", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint64_t packed = 0; // rate (20 bits), channels (3), bits (5), samples (36), big-endian
    for (int i = 0; i < 8; ++i)
        packed = packed << 8 | std::uint8_t(bytes.at(18 + i));
    packed = (packed & ~((std::uint64_t(1) << 36) - 1)) | claimed;
    for (int i = 7; i >= 0; --i, packed >>= 8)
        bytes[std::size_t(18 + i)] = char(packed & 0xff);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(SoundFile, ReadsOursAndRefusesWhatIsNoSoundWithItsReason) {
    std::string dir = makeTempDir("sound-file");
    std::string directory = dir + "/directory.flac", pipe = dir + "/pipe.flac", huge = dir + "/huge.flac";
    fs::create_directory(directory);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(huge).close();
    fs::resize_file(huge, (64u << 20) + 1);
    struct Case {
        std::string path, reason;
        std::size_t samples;
    };
    const Case cases[] = {
        {"sounds/click.flac", "", 1102},
        {clickClaiming(dir + "/as-claimed.flac", 1102), "", 1102},
        {clickClaiming(dir + "/longest.flac", 22050 * 600 - 1), "", 1102}, // what is there is read
        {clickClaiming(dir + "/endless.flac", (std::uint64_t(1) << 36) - 1),
         "lasts 3116529 s, longer than 600 s", 0},
        {clickClaiming(dir + "/day-long.flac", std::uint64_t(1) << 31), "lasts 97391 s, longer than 600 s", 0},
        {directory, "is a directory", 0},
        {huge, "is larger than 67108864 bytes", 0},
        {pipe, "is not a regular file", 0}, // last: opened, it would wait for a writer
    };
    for (const Case& c : cases) {
        SoundSamples samples;
        std::string reason;
        EXPECT_EQ(readSoundFile(c.path, samples, reason), c.reason.empty()) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        EXPECT_EQ(samples.mono.size(), c.samples) << c.path;
    }
}

} // namespace
