// What the player hears, read from the exact samples the loopback device mixes while the real
// loop plays a script on the virtual clock: chimes at their step, footsteps only while walking,
// the countdown's ticks, a door heard from its side.
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "platform/scripted_platform.h"
#include "scene/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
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

    std::size_t sampleAt(double seconds) const {
        double offset = std::round((seconds - audioStart) * rate);
        return offset > 0 ? std::size_t(offset) : 0;
    }
};

// Plays the script through the real loop, keeping the mix and the times of what happened.
Heard playAndListen(const std::string& scriptText) {
    Heard heard;
    std::vector<ScriptedFrame> frames;
    std::string error;
    if (!parseDemoScript(scriptText, "play.vxs", frames, error)) {
        ADD_FAILURE() << error;
        return heard;
    }
    // The script's frames one by one: a command held for many frames is one entry of the script.
    std::vector<const ScriptedFrame*> frameAt;
    for (const ScriptedFrame& entry : frames)
        frameAt.insert(frameAt.end(), entry.repeat, &entry);
    ScriptedPlatform script(frames);
    script.audioSink = [&](const std::vector<std::int16_t>& samples) {
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            heard.left.push_back(float(samples[i]) / 32768.0f);
            heard.right.push_back(float(samples[i + 1]) / 32768.0f);
        }
    };
    SessionOptions options;
    options.width = 320;
    options.height = 200;
    options.beforeSwap = [&](std::size_t frame, GameProgram& program) {
        if (!program.started())
            return;
        const Game& game = program.game();
        double now = script.timeSeconds();
        double remaining = game.rules.remainingSeconds;
        if (heard.firstStar < 0 && game.facts.starCollected[0])
            heard.firstStar = now;
        if (heard.doorOpened < 0 && game.doors[0].opened)
            heard.doorOpened = now;
        if (heard.tenLeft < 0 && remaining > 0 && remaining <= 10)
            heard.tenLeft = now;
        if (heard.fiveLeft < 0 && remaining > 0 && remaining <= 5)
            heard.fiveLeft = now;
        // The ending stays on screen for a while: the frame that ended the game counts.
        if (heard.lost < 0 && game.rules.gameOver)
            heard.lost = now;
        if (frame < frameAt.size() && frameAt[frame]->keysDown.count(GLFW_KEY_S)) {
            if (heard.walkStart < 0)
                heard.walkStart = now;
            heard.walkEnd = now;
        }
        if (frame < frameAt.size() && frameAt[frame]->keysDown.count(GLFW_KEY_SPACE))
            heard.jump = now;
    };
    SessionResult result = runSession(script, options);
    EXPECT_EQ(result.status, 0);
    heard.audioStart = script.audioStartSeconds();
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
    ASSERT_GT(h.firstStar, 0) << "the star was not collected";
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
    ASSERT_GT(h.walkStart, 0);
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
    ASSERT_GT(h.jump, 0);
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
    ASSERT_GT(h.tenLeft, 0);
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
        ASSERT_GT(h.doorOpened, 0) << "the door did not turn";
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
