// Best times: merging a won run, the ending line, and the file that keeps them whole through
// broken files, unwritable directories and a writer killed mid-write.
#include "app/best_times_file.h"
#include "tests/support/process.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

RunTimes runOf(Milliseconds total, std::array<Milliseconds, roomCount> rooms) {
    return {total, rooms, {}};
}

// Fills the total and each room, in contrast to BestTimes{}, whose fields are empty and stand for
// "no best yet".
BestTimes bestOf(Milliseconds total, std::array<Milliseconds, roomCount> rooms) {
    BestTimes best;
    best.total = total;
    for (int room = 0; room < roomCount; ++room)
        best.rooms[room] = rooms[room];
    return best;
}

// An absent time prints as "-", so it cannot be mistaken for a stored time of 0.
std::string describe(const BestTimes& best) {
    std::ostringstream out;
    out << "total " << (best.total ? std::to_string(*best.total) : "-") << ", rooms";
    for (const std::optional<Milliseconds>& room : best.rooms)
        out << " " << (room ? std::to_string(*room) : "-");
    return out.str();
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Tells a replaced file from an untouched one even when the bytes are equal. Returns 0 when stat
// fails.
ino_t inodeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The files in a directory other than `keep`: what a writer left behind.
std::vector<std::string> othersIn(const std::string& directory, const std::string& keep) {
    // Directory order is unspecified, so the tests only compare the result with an empty list or
    // look at a single name. The iterator throws if the directory does not exist.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().filename() != keep)
            names.push_back(entry.path().filename().string());
    return names;
}

TEST(BestTimes, FormatsMinutesSecondsAndCutTenths) {
    // Tenths are cut, not rounded: 59999 stays 0:59.9 instead of becoming 1:00.0. Minutes run on
    // past 59 with no hours field, and a negative time shows as zero.
    const std::pair<Milliseconds, const char*> cases[] = {
        {0, "0:00.0"},       {99, "0:00.0"},         {100, "0:00.1"},          {59999, "0:59.9"},
        {60000, "1:00.0"},   {105234, "1:45.2"},     {3599999, "59:59.9"},     {3600000, "60:00.0"},
        {-5, "0:00.0"},
    };
    for (auto [time, text] : cases)
        EXPECT_EQ(formatRunTime(time), text) << time;
}

TEST(BestTimes, TheEndingLineSaysWhetherTheRunIsANewBest) {
    struct Case {
        Milliseconds run;
        std::optional<Milliseconds> previous;
        const char* line;
    };
    const Case cases[] = {
        {102000, 105200, "Your time 1:42.0, best 1:45.2, a new best!"},
        {105200, 102000, "Your time 1:45.2, best 1:42.0"},
        {102000, 102000, "Your time 1:42.0, best 1:42.0"},
        {102049, 102050, "Your time 1:42.0, best 1:42.0, a new best!"},
        {105200, std::nullopt, "Your time 1:45.2, a new best!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(endingTimeLine(c.run, c.previous), c.line) << c.run;
    // A best that could not be written is no new best kept; a slower run has nothing to keep.
    const Case unkept[] = {
        {102000, 105200, "Your time 1:42.0, best 1:45.2, a new best, not kept"},
        {105200, std::nullopt, "Your time 1:45.2, a new best, not kept"},
        {105200, 102000, "Your time 1:45.2, best 1:42.0"},
    };
    for (const Case& c : unkept)
        EXPECT_EQ(endingTimeLine(c.run, c.previous, false), c.line) << c.run;
}

TEST(BestTimes, EachBestIsMergedOnItsOwn) {
    // The total and the rooms are compared separately, so a slower run can still improve a room.
    // Room 5 misses by one millisecond (50001 against 50000) and keeps its old time.
    BestTimes best = bestOf(100000, {10000, 20000, 30000, 40000, 50000, 60000});
    // Slower in total, faster in rooms 2 and 6 only.
    EXPECT_EQ(describe(mergeRun(best, runOf(110000, {11000, 19000, 30000, 45000, 50001, 1000}))),
              "total 100000, rooms 10000 19000 30000 40000 50000 1000");
    EXPECT_EQ(describe(mergeRun(BestTimes{}, runOf(1, {1, 2, 3, 4, 5, 6}))), "total 1, rooms 1 2 3 4 5 6");
    // A time that cannot be a run's is no best.
    EXPECT_EQ(describe(mergeRun(BestTimes{}, runOf(-1, {longestKeptTime + 1, 0, 3, 4, 5, 6}))),
              "total -, rooms - 0 3 4 5 6");
}

// The recording named beside the best total is the one of the run that made it.
TEST(BestTimes, TheTotalsRecordingGoesWithTheTotal) {
    BestTimes best = bestOf(100000, {10000, 20000, 30000, 40000, 50000, 60000});
    best.totalRun = "best-run.vxd";
    RunTimes slower = runOf(110000, {1000, 1000, 1000, 1000, 1000, 1000});
    slower.recording = "other.vxd";
    EXPECT_EQ(mergeRun(best, slower).totalRun, "best-run.vxd");
    RunTimes faster = runOf(90000, {90000, 90000, 90000, 90000, 90000, 90000});
    EXPECT_EQ(mergeRun(best, faster).totalRun, "") << "a faster run kept nowhere leaves no name";
    faster.recording = "new-run.vxd";
    EXPECT_EQ(mergeRun(best, faster).totalRun, "new-run.vxd");
    for (const char* name : {"best-run.vxd", "a_b-1.vxd"})
        EXPECT_TRUE(isRunFileName(name)) << name;
    for (const char* name : {"", ".hidden", "../best-run.vxd", "dir/run.vxd", "a b", "run\n"})
        EXPECT_FALSE(isRunFileName(name)) << name;
}

// Gives each test its own home directory, so no test sees files left by another.
class BestTimesFile : public ::testing::Test {
  protected:
    void SetUp() override {
        home = makeTempDir("vexallor-best-times");
        // Only the names are set here; data/vexallor does not exist yet, so a test can check that
        // recordRun creates it.
        directory = home + "/data/vexallor";
        path = directory + "/best-times.toml";
    }
    void TearDown() override {
        // A test may leave the directory at mode 0500, where an ordinary user cannot delete
        // entries. Write permission has to come back before remove_all.
        chmod(directory.c_str(), 0700);
        fs::remove_all(home);
    }

    void write(const std::string& text) {
        fs::create_directories(directory);
        // Replaces whatever the file held. The temporary stream closes at the end of the
        // statement, so the text is in the file before the next call reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::string home, directory, path;
    // The rooms add up to 105000, 200 less than the total, so a total computed from the rooms
    // would show up as a difference.
    const RunTimes first = runOf(105200, {15000, 16000, 17000, 18000, 19000, 20000});
};

TEST_F(BestTimesFile, AFirstRunMakesTheDirectoryAndTheFile) {
    RecordedRun recorded = recordRun(path, first);
    // The streamed part is evaluated only on failure, when the list has an element, so messages[0]
    // is not touched on an empty list.
    EXPECT_TRUE(recorded.messages.empty()) << recorded.messages[0];
    EXPECT_EQ(describe(recorded.previous), describe(BestTimes{}));
    EXPECT_EQ(describe(recorded.best), "total 105200, rooms 15000 16000 17000 18000 19000 20000");
    EXPECT_EQ(contentsOf(path), bestTimesText(recorded.best));
    EXPECT_EQ(othersIn(directory, "best-times.toml"), std::vector<std::string>{}) << "no temporary file stays";
    struct stat status {};
    ASSERT_EQ(stat(directory.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions: owner
    // only.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    BestTimesRead read = readBestTimesFile(path);
    EXPECT_FALSE(read.unusable);
    EXPECT_TRUE(read.messages.empty());
    EXPECT_EQ(describe(read.best), describe(recorded.best));
}

TEST_F(BestTimesFile, AFasterRunUpdatesItsBestsAndASlowerOneLeavesTheFile) {
    recordRun(path, first);
    // Beats the total and room 2 (15000 against 16000) but loses room 1 (15500 against 15000), so
    // the file must end up with a mix of both runs.
    RecordedRun faster = recordRun(path, runOf(101000, {15500, 15000, 17000, 18000, 19000, 20000}));
    EXPECT_TRUE(faster.messages.empty());
    EXPECT_EQ(describe(faster.previous), "total 105200, rooms 15000 16000 17000 18000 19000 20000");
    EXPECT_EQ(describe(readBestTimesFile(path).best), "total 101000, rooms 15000 15000 17000 18000 19000 20000");

    std::string before = contentsOf(path);
    // Equal contents alone would not reveal a needless rewrite; a new file renamed into place
    // would have another inode.
    ino_t inode = inodeOf(path);
    RecordedRun slower = recordRun(path, runOf(120000, {16000, 16000, 17000, 18000, 19000, 20000}));
    EXPECT_TRUE(slower.messages.empty());
    EXPECT_EQ(describe(slower.previous), describe(slower.best));
    EXPECT_EQ(contentsOf(path), before);
    EXPECT_EQ(inodeOf(path), inode) << "a run that beats nothing writes nothing";
    EXPECT_EQ(endingTimeLine(120000, slower.previous.total), "Your time 2:00.0, best 1:41.0");
}

TEST_F(BestTimesFile, AnUnusableFileIsLeftAsItIsWhenRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"total_ms = = 3\n", ":1:"},
        {"total_ms = 1\ntotal_ms = 2\n", ":2:"},
        {"total_ms = \"1:42.0\"\n", ":1: total_ms: expected whole milliseconds"},
        {"total_ms = 1.5\n", ":1: total_ms: expected whole milliseconds"},
        {"total_ms = -1\n", ":1: total_ms: expected whole milliseconds"},
        {"total_ms = 3600000001\n", ":1: total_ms: expected whole milliseconds"},
        {"total_ms = 1\n[rooms_ms]\nroom3 = true\n", ":3: rooms_ms.room3: expected whole milliseconds"},
        {"total_ms = 1\n[rooms_ms]\nroom7 = 5\n", ":3: unknown key 'rooms_ms.room7'"},
        {"rooms_ms = [1, 2, 3, 4, 5, 6]\n", ":1: rooms_ms: expected a table of rooms"},
        {"fastest = 1\n", ":1: unknown key 'fastest'"},
        // Keys as written would break the line or drive the terminal: they are shown escaped.
        {"\"fast\\nest\" = 1\n", ":1: unknown key 'fast\\nest'; the best times"},
        {"[rooms_ms]\n\"room1\\u001b[2J\" = 1\n", ":2: unknown key 'rooms_ms.room1\\x1b[2J'; the best times"},
    };
    for (auto [text, fault] : cases) {
        write(text);
        BestTimesRead read = readBestTimesFile(path);
        EXPECT_TRUE(read.unusable) << text;
        EXPECT_EQ(describe(read.best), describe(BestTimes{})) << text;
        ASSERT_EQ(read.messages.size(), 1u) << text;
        EXPECT_EQ(read.messages[0].rfind(path + fault, 0), 0u) << read.messages[0];
        EXPECT_EQ(contentsOf(path), text);
    }
    write(std::string(maxBestTimesFileBytes + 1, '#'));
    EXPECT_EQ(readBestTimesFile(path).messages,
              std::vector<std::string>{path + ": larger than 64 KiB; the best times in it are not used, and the file "
                                              "is left as it is"});
}

TEST_F(BestTimesFile, ABrokenFileIsKeptAsideBeforeANewOneIsWritten) {
    write("total_ms = = 3\n");
    RecordedRun recorded = recordRun(path, first);
    ASSERT_EQ(recorded.messages.size(), 1u);
    EXPECT_EQ(recorded.messages[0].rfind(path + ":1:", 0), 0u) << recorded.messages[0];
    EXPECT_NE(recorded.messages[0].find("; kept aside as " + path + ".broken, a new file holds this run"),
              std::string::npos)
        << recorded.messages[0];
    EXPECT_EQ(contentsOf(path + ".broken"), "total_ms = = 3\n");
    EXPECT_EQ(describe(readBestTimesFile(path).best), describe(recorded.best));
    // The broken file contributes nothing, so this run counts as the first one.
    EXPECT_EQ(describe(recorded.previous), describe(BestTimes{}));

    // A second broken file takes the next free name: the first one kept aside stays.
    write("rooms_ms = 4\n");
    recorded = recordRun(path, first);
    ASSERT_EQ(recorded.messages.size(), 1u);
    EXPECT_NE(recorded.messages[0].find("kept aside as " + path + ".broken.2,"), std::string::npos);
    EXPECT_EQ(contentsOf(path + ".broken"), "total_ms = = 3\n");
    EXPECT_EQ(contentsOf(path + ".broken.2"), "rooms_ms = 4\n");
    EXPECT_EQ(describe(readBestTimesFile(path).best), describe(recorded.best));
}

TEST_F(BestTimesFile, AnUnwritablePlaceGivesAMessageAndLeavesWhatIsThere) {
    // A file where the directory should be: no one, root included, can write below it.
    fs::create_directories(home + "/data");
    std::ofstream(directory) << "in the way\n";
    RecordedRun blocked = recordRun(path, first);
    ASSERT_EQ(blocked.messages.size(), 1u);
    EXPECT_EQ(blocked.messages[0], "Best times not saved: cannot write " + path + ": Not a directory");
    EXPECT_FALSE(blocked.kept);
    EXPECT_EQ(describe(blocked.best), describe(BestTimes{})) << "nothing was saved";
    EXPECT_EQ(contentsOf(directory), "in the way\n");
    fs::remove(directory);

    // Something else than a file at the name is no broken file: it stays, and nothing is saved.
    fs::create_directories(path + "/inside");
    RecordedRun directoryThere = recordRun(path, first);
    EXPECT_EQ(directoryThere.messages,
              std::vector<std::string>{path + ": is a directory; this run's time is not saved"});
    EXPECT_FALSE(directoryThere.kept);
    EXPECT_EQ(othersIn(directory, "best-times.toml"), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    fs::remove_all(path);

    // The new file is written but cannot take the name: the temporary file goes again.
    RecordedRun refused = recordRun(path, first, [&] { fs::create_directories(path + "/inside"); });
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0].rfind("Best times not saved: cannot write " + path + ": ", 0), 0u)
        << refused.messages[0];
    EXPECT_FALSE(refused.kept);
    EXPECT_EQ(othersIn(directory, "best-times.toml"), std::vector<std::string>{});
    fs::remove_all(path);
}

// A directory without write permission refuses a player who is not root; the tests run as root
// here, so the case runs again as nobody (uid 65534) in this same test binary.
TEST_F(BestTimesFile, AReadOnlyDirectoryRefusesAPlayerWhoIsNotRoot) {
    if (const char* given = std::getenv("VEXALLOR_READ_ONLY_BEST_TIMES")) {
        path = given;
        std::string before = contentsOf(path);
        ASSERT_NE(before, "");
        RecordedRun readOnly = recordRun(path, runOf(90000, {1, 1, 1, 1, 1, 1}));
        ASSERT_EQ(readOnly.messages.size(), 1u);
        EXPECT_EQ(readOnly.messages[0].rfind("Best times not saved: cannot write " + path + ": Permission denied", 0),
                  0u)
            << readOnly.messages[0];
        EXPECT_FALSE(readOnly.kept);
        EXPECT_EQ(describe(readOnly.previous), describe(readOnly.best));
        EXPECT_EQ(contentsOf(path), before);
        EXPECT_EQ(othersIn(fs::path(path).parent_path().string(), "best-times.toml"), std::vector<std::string>{});
        return;
    }
    if (geteuid() != 0)
        GTEST_SKIP() << "runs as root, to become an unprivileged player";
    if (runProcess("/bin/sh", {"-c", "command -v setpriv"}, "/", 10).exitStatus != 0)
        GTEST_SKIP() << "setpriv (util-linux) is not installed";
    recordRun(path, first);
    const uid_t nobody = 65534;
    chmod(home.c_str(), 0755);
    chmod((home + "/data").c_str(), 0755);
    ASSERT_EQ(chown(directory.c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
    chmod(directory.c_str(), 0500);
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    ProcessResult child = runProcess(
        "/usr/bin/env", {"VEXALLOR_READ_ONLY_BEST_TIMES=" + path, "setpriv", "--reuid=65534", "--regid=65534",
                         "--clear-groups", self, "--gtest_filter=BestTimesFile.AReadOnlyDirectoryRefusesAPlayerWhoIsNotRoot"},
        "/", 60);
    EXPECT_EQ(child.exitStatus, 0) << child.out << child.err;
    EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
    EXPECT_EQ(child.out.find("SKIPPED"), std::string::npos) << child.out;
}

// A best-times file kept elsewhere (a synced folder) through a link: the link stays, and the
// file it points to holds the new times.
TEST_F(BestTimesFile, ALinkedFileIsWrittenThroughTheLink) {
    const std::string synced = home + "/synced";
    fs::create_directories(synced);
    fs::create_directories(directory);
    std::ofstream(synced + "/best-times.toml") << "total_ms = 200000\n";
    fs::create_symlink("../../synced/best-times.toml", path);
    RecordedRun recorded = recordRun(path, first);
    EXPECT_TRUE(recorded.messages.empty()) << recorded.messages[0];
    EXPECT_TRUE(recorded.kept);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(contentsOf(synced + "/best-times.toml"), bestTimesText(recorded.best));
    EXPECT_EQ(describe(readBestTimesFile(path).best), "total 105200, rooms 15000 16000 17000 18000 19000 20000");
    EXPECT_EQ(othersIn(directory, "best-times.toml"), std::vector<std::string>{});
    EXPECT_EQ(othersIn(synced, "best-times.toml"), std::vector<std::string>{});
}

TEST_F(BestTimesFile, TheFileNamesTheRecordingOfItsTotal) {
    RunTimes kept = first;
    kept.recording = "best-run.vxd";
    recordRun(path, kept);
    EXPECT_NE(contentsOf(path).find("total_run = \"best-run.vxd\"\n"), std::string::npos) << contentsOf(path);
    EXPECT_EQ(readBestTimesFile(path).best.totalRun, "best-run.vxd");
    for (const char* name : {"total_run = \"../elsewhere.vxd\"\n", "total_run = 3\n"}) {
        write(std::string("total_ms = 1000\n") + name);
        BestTimesRead read = readBestTimesFile(path);
        EXPECT_TRUE(read.unusable) << name;
        ASSERT_EQ(read.messages.size(), 1u) << name;
        EXPECT_NE(read.messages[0].find("total_run: expected the plain file name of a recording"), std::string::npos)
            << read.messages[0];
    }
}

TEST_F(BestTimesFile, AWriterKilledBeforeTheRenameLeavesThePreviousFile) {
    recordRun(path, first);
    std::string before = contentsOf(path);
    const RunTimes faster = runOf(90000, {10000, 10000, 10000, 10000, 10000, 10000});

    ProcessResult killed = runInChild([&] {
        recordRun(path, faster, [] { std::raise(SIGKILL); });
        return 0;
    });
    EXPECT_EQ(killed.signal, SIGKILL);
    EXPECT_EQ(contentsOf(path), before);
    EXPECT_EQ(describe(readBestTimesFile(path).best), "total 105200, rooms 15000 16000 17000 18000 19000 20000");
    // The new file was whole on the disk when the writer died: only the rename was missing.
    std::vector<std::string> left = othersIn(directory, "best-times.toml");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".best-times.toml.", 0), 0u) << left[0];
    EXPECT_EQ(contentsOf(directory + "/" + left[0]), bestTimesText(mergeRun(readBestTimesFile(path).best, faster)));

    // The next game saves as usual beside what the dead one left.
    EXPECT_TRUE(recordRun(path, faster).messages.empty());
    EXPECT_EQ(describe(readBestTimesFile(path).best), "total 90000, rooms 10000 10000 10000 10000 10000 10000");
}

} // namespace

namespace {

TEST_F(BestTimesFile, EachKindOfClockKeepsItsOwnBestsAndTheEndingNamesIt) {
    EXPECT_EQ(bestTimesPathFor(path, CountdownKind::standard), path);
    EXPECT_EQ(bestTimesPathFor(path, CountdownKind::relaxed), directory + "/best-times-relaxed.toml");
    EXPECT_EQ(bestTimesPathFor(path, CountdownKind::off), directory + "/best-times-off.toml");
    EXPECT_EQ(bestTimesPathFor("/a.b/times", CountdownKind::off), "/a.b/times-off");
    EXPECT_EQ(bestTimesPathFor("/x/.times", CountdownKind::relaxed), "/x/.times-relaxed");

    recordRun(path, first);
    // A faster relaxed run is a relaxed best, and the standard best stays the standard run's.
    RecordedRun relaxed = recordRun(bestTimesPathFor(path, CountdownKind::relaxed),
                                    runOf(90000, {1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(describe(relaxed.previous), describe(BestTimes{}));
    EXPECT_EQ(describe(readBestTimesFile(path).best), describe(mergeRun({}, first)));
    EXPECT_EQ(*readBestTimesFile(bestTimesPathFor(path, CountdownKind::relaxed)).best.total, 90000);

    EXPECT_EQ(endingTimeLine(90000, std::nullopt, true, CountdownKind::relaxed),
              "Your time 1:30.0 on the relaxed clock, a new best!");
    EXPECT_EQ(endingTimeLine(90000, 80000, true, CountdownKind::off), "Your time 1:30.0 without a countdown, best 1:20.0");
    EXPECT_EQ(endingTimeLine(90000, 80000), "Your time 1:30.0, best 1:20.0");
}

} // namespace
