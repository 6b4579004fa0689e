// What the player hears, read from the exact samples the loopback device mixes while the real
// loop plays a script on the virtual clock: chimes at their step, footsteps only while walking,
// the countdown's ticks, a door heard from its side.
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "game/rooms.h"
#include "physics/physics_world.h"
#include "platform/globals.h"
#include "platform/scripted_platform.h"
#include "scene/scene.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double rate = ScriptedPlatform::audioSampleRate;

// What a scripted game sounded like, and the virtual times of what happened in it.
struct Heard {
    std::vector<float> left, right; // in [-1, 1]
    double audioStart = 0;          // the virtual time of sample 0
    double firstStar = -1;          // the frame time at which room 1's star was collected
    double doorOpened = -1;         // ... door 1 turned
    double tenLeft = -1, fiveLeft = -1, lost = -1; // room 1's countdown
    double walkStart = -1, walkEnd = -1;           // S held, first and last frame
    double jump = -1;                              // Space pressed
    std::string log;                               // the child's output, for failures

    std::size_t sampleAt(double seconds) const {
        double offset = std::round((seconds - audioStart) * rate);
        return offset > 0 ? std::size_t(offset) : 0;
    }
};

// Plays the script in a child process; the child writes the mix and the times to files.
Heard playAndListen(const std::string& scriptText) {
    std::string dir = makeTempDir("vexallor-sound");
    std::ofstream(dir + "/play.vxs") << scriptText;
    ProcessResult run = runInChild([&] {
        std::vector<ScriptedFrame> frames;
        std::string error;
        if (!readDemoScript(dir + "/play.vxs", frames, error)) {
            std::printf("%s\n", error.c_str());
            return 2;
        }
        ScriptedPlatform script(frames);
        std::ofstream pcm(dir + "/mix.raw", std::ios::binary);
        script.audioSink = [&](const std::vector<std::int16_t>& samples) {
            pcm.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
        };
        std::ofstream times(dir + "/times.txt");
        bool starSeen = false, doorSeen = false, tenSeen = false, fiveSeen = false, lostSeen = false;
        SessionOptions options;
        options.width = 320;
        options.height = 200;
        options.beforeSwap = [&](std::size_t frame) {
            if (!gameStarted)
                return;
            double now = script.timeSeconds();
            if (!starSeen && !starObjects.empty() && starObjects[0]->triggered && (starSeen = true))
                times << "star " << now << "\n";
            if (!doorSeen && physicsWorld && !physicsWorld->doorBodies.empty() &&
                physicsWorld->doorBodies[0]->opened && (doorSeen = true))
                times << "door " << now << "\n";
            if (!tenSeen && remainingSeconds > 0 && remainingSeconds <= 10 && (tenSeen = true))
                times << "ten " << now << "\n";
            if (!fiveSeen && remainingSeconds > 0 && remainingSeconds <= 5 && (fiveSeen = true))
                times << "five " << now << "\n";
            // The ending stays on screen for a while: the frame that ended the game counts.
            if (!lostSeen && gameOver && (lostSeen = true))
                times << "lost " << now << "\n";
            if (frame < frames.size() && frames[frame].keysDown.count(GLFW_KEY_S))
                times << "walk " << now << "\n";
            if (frame < frames.size() && frames[frame].keysDown.count(GLFW_KEY_SPACE))
                times << "jump " << now << "\n";
        };
        SessionResult result = runSession(script, options);
        times << "start " << script.audioStartSeconds() << "\n";
        return result.status;
    });
    Heard heard;
    heard.log = run.out + run.err;
    EXPECT_EQ(run.exitStatus, 0) << heard.log;
    std::ifstream times(dir + "/times.txt");
    std::string what;
    double when = 0;
    while (times >> what >> when) {
        if (what == "star")
            heard.firstStar = when;
        else if (what == "door")
            heard.doorOpened = when;
        else if (what == "ten")
            heard.tenLeft = when;
        else if (what == "five")
            heard.fiveLeft = when;
        else if (what == "lost")
            heard.lost = when;
        else if (what == "start")
            heard.audioStart = when;
        else if (what == "jump")
            heard.jump = when;
        else if (what == "walk") {
            if (heard.walkStart < 0)
                heard.walkStart = when;
            heard.walkEnd = when;
        }
    }
    std::ifstream pcm(dir + "/mix.raw", std::ios::binary);
    std::int16_t frame[2];
    while (pcm.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        heard.left.push_back(float(frame[0]) / 32768.0f);
        heard.right.push_back(float(frame[1]) / 32768.0f);
    }
    std::filesystem::remove_all(dir);
    return heard;
}

// Root mean square of both channels over [from, to).
double loudness(const Heard& h, std::size_t from, std::size_t to) {
    double sum = 0;
    to = std::min(to, h.left.size());
    for (std::size_t i = from; i < to; ++i)
        sum += h.left[i] * h.left[i] + h.right[i] * h.right[i];
    return to > from ? std::sqrt(sum / double(2 * (to - from))) : 0.0;
}

// The amplitude of one frequency in [from, from + length) (Goertzel), both channels summed.
double toneAmplitude(const Heard& h, std::size_t from, std::size_t length, double frequency) {
    double coefficient = 2 * std::cos(2 * M_PI * frequency / rate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + length && i < h.left.size(); ++i) {
        double s = (h.left[i] + h.right[i]) / 2 + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(0.0, power)) / double(length);
}

// The starts of loud sounds in [from, to): 10 ms windows louder than `threshold` after one
// that was not. The room tone stays far below it.
std::vector<double> onsets(const Heard& h, double from, double to, double threshold) {
    const std::size_t window = std::size_t(rate / 100);
    std::vector<double> found;
    bool loud = true; // a sound already ringing at `from` does not start there
    for (std::size_t i = h.sampleAt(from); i + window <= h.sampleAt(to); i += window) {
        bool now = loudness(h, i, i + window) > threshold;
        if (now && !loud)
            found.push_back(h.audioStart + double(i) / rate);
        loud = now;
    }
    return found;
}

// The committed walkthrough up to the line that starts with `stop`, then `more`.
std::string walkthroughUntil(const std::string& stop, const std::string& more) {
    std::ifstream file(std::string(VEXALLOR_SOURCE_DIR) + "/demos/walkthrough.vxs");
    std::string text, line;
    while (std::getline(file, line) && line.rfind(stop, 0) != 0)
        text += line + "\n";
    return text + more;
}

constexpr double starChimeFrequency = 2093.0; // C7, the star chime's first partial
constexpr double onsetLoudness = 0.05;

TEST(Sound, TheStarChimeStartsWithinFiftyMillisecondsOfItsStepAndNotBefore) {
    Heard h = playAndListen(walkthroughUntil("# Door 1", ""));
    ASSERT_GT(h.firstStar, 0) << "the star was not collected\n" << h.log;
    const std::size_t window = std::size_t(rate * 0.02); // 50 Hz wide: footsteps stay outside
    std::size_t star = h.sampleAt(h.firstStar);
    // Windows that end by the step, over half a second: footsteps and room tone, nothing at the
    // chime's pitch. Then the first window that holds the chime must end within 50 ms of it.
    double before = 0;
    for (std::size_t i = star - std::size_t(rate / 2); i + window <= star; i += window / 4)
        before = std::max(before, toneAmplitude(h, i, window, starChimeFrequency));
    double firstLoud = -1;
    for (std::size_t i = star - window; i < star + std::size_t(rate * 0.2); i += window / 10) {
        if (toneAmplitude(h, i, window, starChimeFrequency) > 0.05) {
            firstLoud = (double(i + window) - double(star)) / rate; // the window's end
            break;
        }
    }
    EXPECT_LT(before, 0.01) << "a chime before its star was collected";
    std::printf("loudest at the chime's pitch before the step: %.4f; chime heard by %.1f ms\n", before,
                firstLoud * 1000);
    ASSERT_GE(firstLoud, 0) << "no chime after the star";
    EXPECT_LE(firstLoud, 0.05) << "the chime came " << firstLoud * 1000 << " ms after its step";
}

TEST(Sound, WalkingGivesFootstepsAndStandingStillNone) {
    // Backwards from the start, into the room: 3.3 units with no wall in the way.
    Heard h = playAndListen("tap Enter\nwait 1s\nhold S 3s\nwait 3s\n");
    ASSERT_GT(h.walkStart, 0) << h.log;
    std::vector<double> standingFirst = onsets(h, h.audioStart + 0.3, h.walkStart, onsetLoudness);
    std::vector<double> walking = onsets(h, h.walkStart, h.walkEnd + 1.0 / 60, onsetLoudness);
    std::vector<double> standingAfter = onsets(h, h.walkEnd + 0.3, h.walkEnd + 2.9, onsetLoudness);
    EXPECT_TRUE(standingFirst.empty()) << standingFirst.size() << " sounds before walking";
    EXPECT_TRUE(standingAfter.empty()) << standingAfter.size() << " sounds after walking";
    // 3 s at 1.1 units a second, a step every 0.55 units: five or six.
    EXPECT_GE(walking.size(), 5u);
    EXPECT_LE(walking.size(), 7u);
    for (std::size_t i = 1; i < walking.size(); ++i)
        EXPECT_NEAR(walking[i] - walking[i - 1], 0.5, 0.1) << "an even stride";
}

TEST(Sound, AJumpIsSilentInTheAirAndLandsWithOneThud) {
    Heard h = playAndListen("tap Enter\nwait 1s\ntap Space\nwait 2s\n");
    ASSERT_GT(h.jump, 0) << h.log;
    std::vector<double> heardSounds = onsets(h, h.jump, h.jump + 1.9, onsetLoudness);
    ASSERT_EQ(heardSounds.size(), 1u) << "one landing, no steps";
    // A jump at 10 units a second against three times earth's gravity is about 0.7 s in the air.
    EXPECT_GT(heardSounds[0] - h.jump, 0.4) << "a thud while still in the air";
    EXPECT_LT(heardSounds[0] - h.jump, 1.2);
}

TEST(Sound, TheLastTenSecondsOfRoomOneTickAndTheLastFiveTickFaster) {
    std::ifstream file(std::string(VEXALLOR_SOURCE_DIR) + "/demos/lose-room1.vxs");
    std::stringstream script;
    script << file.rdbuf();
    Heard h = playAndListen(script.str());
    ASSERT_GT(h.tenLeft, 0) << h.log;
    ASSERT_GT(h.fiveLeft, h.tenLeft);
    ASSERT_GT(h.lost, h.fiveLeft);
    std::vector<double> calm = onsets(h, h.tenLeft - 5.0, h.tenLeft - 0.05, onsetLoudness);
    std::vector<double> slow = onsets(h, h.tenLeft - 0.05, h.fiveLeft - 0.05, onsetLoudness);
    std::vector<double> fast = onsets(h, h.fiveLeft - 0.05, h.lost, onsetLoudness);
    EXPECT_TRUE(calm.empty()) << calm.size() << " ticks before the last ten seconds";
    EXPECT_EQ(slow.size(), 5u) << "one a second";
    EXPECT_GE(fast.size(), 9u) << "two a second";
    auto meanGap = [](const std::vector<double>& times) {
        return times.size() < 2 ? 0.0 : (times.back() - times.front()) / double(times.size() - 1);
    };
    EXPECT_NEAR(meanGap(slow), 1.0, 0.05);
    EXPECT_NEAR(meanGap(fast), 0.5, 0.05);
    // The sting starts on the losing frame.
    EXPECT_GT(loudness(h, h.sampleAt(h.lost), h.sampleAt(h.lost + 1.0 / 60)), onsetLoudness);
}

TEST(Sound, ATurningDoorIsHeardFromItsSide) {
    struct Case {
        const char* turn;
        bool doorOnTheLeft;
    };
    const Case cases[] = {{"turn 70", true}, {"turn -70", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        // Pick door 1 facing it, turn away, then open it with R.
        Heard h = playAndListen(walkthroughUntil("tap R", std::string(c.turn) + "\nwait 5f\ntap R\nwait 90f\n"));
        ASSERT_GT(h.doorOpened, 0) << "the door did not turn\n" << h.log;
        std::size_t from = h.sampleAt(h.doorOpened), to = from + std::size_t(rate);
        double left = 0, right = 0;
        for (std::size_t i = from; i < to && i < h.left.size(); ++i) {
            left += h.left[i] * h.left[i];
            right += h.right[i] * h.right[i];
        }
        ASSERT_GT(left + right, 0.0) << "silence";
        double leftShare = left / (left + right);
        if (c.doorOnTheLeft)
            EXPECT_GT(leftShare, 0.65);
        else
            EXPECT_LT(leftShare, 0.35);
    }
}

} // namespace
