// What the screen says of the sounds: every event's sound has its caption, held as long as the
// sound lasts, placed sounds say their side, repeats count on one line, and no more than three show.
#include "game/captions.h"
#include "game/sound_events.h"
#include "sound/sound_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Written out from what the player hears, not from the captions' own table.
struct CaptionCase {
    StepEventKind kind;
    const char* caption;
};
const CaptionCase captionCases[] = {
    {StepEventKind::PlayBegan, "[low room hum]"},
    {StepEventKind::Footstep, "[footsteps]"},
    {StepEventKind::Landing, "[thud of landing]"},
    {StepEventKind::Click, "[click]"},
    {StepEventKind::StarCollected, "[star chime]"},
    {StepEventKind::RiddleRevealed, "[riddle chime]"},
    {StepEventKind::DoorOpened, "[door creaks]"},
    {StepEventKind::LaptopSwitchedOn, "[laptop beeps]"},
    {StepEventKind::MonkeyReply, "[monkey answers]"},
    {StepEventKind::CountdownTick, "[clock ticks]"},
    {StepEventKind::Lost, "[game over sting]"},
    {StepEventKind::Won, "[winning fanfare]"},
};

// A listener at the origin looking down -z, as OpenAL's default one.
StepEvents oneEvent(StepEventKind kind, glm::vec3 where = glm::vec3(0.0f, 0.0f, -5.0f)) {
    StepEvents events;
    events.happened.push_back({kind, where, 1});
    return events;
}

TEST(Captions, EveryEventShowsTheCaptionOfTheSoundItStarts) {
    ASSERT_EQ(std::size(captionCases), std::size_t(stepEventKindCount)) << "a kind of event without a case";
    for (const CaptionCase& c : captionCases) {
        SCOPED_TRACE(c.caption);
        Captions captions;
        captions.hear(oneEvent(c.kind), 10.0);
        EXPECT_EQ(captions.lines(10.0), std::vector<std::string>{c.caption});
        EXPECT_EQ(std::string(captionOfSound(soundOfEvent(c.kind).sound).text), c.caption);
    }
}

TEST(Captions, EverySoundHasItsOwnCaptionHeldAtLeastAsLongAsItsFileSounds) {
    std::set<std::string> seen;
    for (int i = 0; i < soundCount; ++i) {
        Sound sound = Sound(i);
        SCOPED_TRACE(soundFileName(sound));
        SoundCaption caption = captionOfSound(sound);
        ASSERT_NE(caption.text, nullptr);
        EXPECT_GT(std::string(caption.text).size(), 2u);
        EXPECT_TRUE(seen.insert(caption.text).second) << "two sounds read the same on the screen";

        SoundSamples samples;
        std::string reason;
        ASSERT_TRUE(readSoundFile(soundFileName(sound), samples, reason)) << reason;
        double fileSeconds = double(samples.mono.size()) / double(samples.sampleRate);
        EXPECT_GE(caption.soundSeconds + 0.01, fileSeconds);

        // Shown while it sounds and for the least time, gone after.
        Captions captions;
        for (int kind = 0; kind < stepEventKindCount; ++kind)
            if (soundOfEvent(StepEventKind(kind)).sound == sound)
                captions.hear(oneEvent(StepEventKind(kind)), 0.0);
        double held = std::max({captionLeastSeconds, fileSeconds});
        EXPECT_EQ(captions.lines(held - 0.02).size(), 1u);
        EXPECT_EQ(captions.lines(std::max(held, caption.soundSeconds) + 0.01).size(), 0u);
    }
}

TEST(Captions, APlacedSoundSaysItsSideAndAFlatOneNone) {
    struct SideCase {
        glm::vec3 where;
        const char* line;
    };
    // The listener stands at (0, 1, 0) looking down -z: +x is to its right.
    const SideCase sides[] = {
        {{0.0f, 1.0f, -6.0f}, "[door creaks]"},          {{4.0f, 1.0f, -1.0f}, "[door creaks] (right)"},
        {{-4.0f, 3.0f, 0.5f}, "[door creaks] (left)"},   {{0.5f, 1.0f, 5.0f}, "[door creaks] (behind)"},
        {{0.2f, -0.5f, 0.1f}, "[door creaks]"}, // at the listener's own place, only lower
    };
    for (const SideCase& c : sides) {
        SCOPED_TRACE(c.line);
        StepEvents events = oneEvent(StepEventKind::DoorOpened, c.where);
        events.listener.position = glm::vec3(0.0f, 1.0f, 0.0f);
        Captions captions;
        captions.hear(events, 0.0);
        EXPECT_EQ(captions.lines(0.5), std::vector<std::string>{c.line});
    }
    // Turned to face +x, the same door to the right is ahead and one at -z is on the left.
    Listener facingX;
    facingX.viewDirection = glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(sideOf(glm::vec3(5.0f, 0.0f, 0.0f), facingX), SoundSide::none);
    EXPECT_EQ(sideOf(glm::vec3(0.0f, 0.0f, -5.0f), facingX), SoundSide::left);
    // A tick is heard in both ears alike: no side wherever the event says it was.
    Captions ticks;
    ticks.hear(oneEvent(StepEventKind::CountdownTick, glm::vec3(9.0f, 0.0f, 0.0f)), 0.0);
    EXPECT_EQ(ticks.lines(0.1), std::vector<std::string>{"[clock ticks]"});
}

TEST(Captions, TicksCountOnOneLineAndAtMostThreeLinesShowTheNewestLast) {
    Captions captions;
    for (int second = 0; second < 4; ++second)
        captions.hear(oneEvent(StepEventKind::CountdownTick), 50.0 + second);
    EXPECT_EQ(captions.lines(53.1), std::vector<std::string>{"[clock ticks] x4"});

    captions.hear(oneEvent(StepEventKind::DoorOpened, glm::vec3(3.0f, 0.0f, 0.0f)), 53.2);
    captions.hear(oneEvent(StepEventKind::Footstep, glm::vec3(0.0f)), 53.3);
    captions.hear(oneEvent(StepEventKind::Footstep, glm::vec3(0.0f)), 53.4); // held, not counted
    EXPECT_EQ(captions.lines(53.5),
              (std::vector<std::string>{"[clock ticks] x4", "[door creaks] (right)", "[footsteps]"}));
    captions.hear(oneEvent(StepEventKind::StarCollected, glm::vec3(0.0f, 0.0f, 4.0f)), 53.6);
    EXPECT_EQ(captions.lines(53.7),
              (std::vector<std::string>{"[door creaks] (right)", "[footsteps]", "[star chime] (behind)"}));
    // A tick heard again after its line went starts counting afresh.
    captions.hear(oneEvent(StepEventKind::CountdownTick), 60.0);
    EXPECT_EQ(captions.lines(60.1), std::vector<std::string>{"[clock ticks]"});
}

} // namespace
