// What the player hears of a step is the step's events alone: each kind of event makes one
// sound, every sound has its event, and the footsteps, landings and ticks the game finds.
#include "game/countdown_ticks.h"
#include "game/footstep_tracker.h"
#include "game/sound_events.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// What the mapping asked of the player, in order.
struct Asked {
    std::string call; // "at", "flat", "tone", "listener"
    Sound sound = Sound::RoomTone;
    glm::vec3 where{0.0f};
};

class ListeningSink : public SoundSink {
  public:
    void playAt(Sound sound, const glm::vec3& position) override { asked.push_back({"at", sound, position}); }
    void playFlat(Sound sound) override { asked.push_back({"flat", sound, glm::vec3(0.0f)}); }
    void startRoomTone() override { asked.push_back({"tone", Sound::RoomTone, glm::vec3(0.0f)}); }
    void placeListener(const glm::vec3& position, const glm::vec3&, const glm::vec3&) override {
        asked.push_back({"listener", Sound::RoomTone, position});
    }
    std::vector<Asked> sounds() const {
        std::vector<Asked> played;
        for (const Asked& a : asked)
            if (a.call != "listener")
                played.push_back(a);
        return played;
    }
    std::vector<Asked> asked;
};

struct KindCase {
    StepEventKind kind;
    Sound sound;
    const char* call;
};

// Written out from what the player hears, not from the mapping's own table.
const KindCase kindCases[] = {
    {StepEventKind::PlayBegan, Sound::RoomTone, "tone"},
    {StepEventKind::Footstep, Sound::Footstep, "at"},
    {StepEventKind::Landing, Sound::Landing, "at"},
    {StepEventKind::Click, Sound::Click, "at"},
    {StepEventKind::StarCollected, Sound::StarChime, "at"},
    {StepEventKind::RiddleRevealed, Sound::RiddleChime, "at"},
    {StepEventKind::DoorOpened, Sound::DoorCreak, "at"},
    {StepEventKind::LaptopSwitchedOn, Sound::LaptopBeep, "at"},
    {StepEventKind::MonkeyReply, Sound::MonkeyReply, "at"},
    {StepEventKind::CountdownTick, Sound::Tick, "flat"},
    {StepEventKind::Lost, Sound::GameOverSting, "flat"},
    {StepEventKind::Won, Sound::WinFanfare, "flat"},
};

TEST(StepSounds, EveryKindOfEventMakesExactlyOneSoundAndEverySoundHasItsEvent) {
    ASSERT_EQ(std::size(kindCases), std::size_t(stepEventKindCount)) << "a kind of event without a case";
    std::map<Sound, int> heardBy;
    for (const KindCase& c : kindCases) {
        SCOPED_TRACE(int(c.kind));
        StepEvents events;
        const glm::vec3 where(1.5f, -2.0f, 3.25f);
        events.happened.push_back({c.kind, where, 2});
        events.listener.position = glm::vec3(7, 8, 9);
        ListeningSink sink;
        playStepSounds(events, sink);

        std::vector<Asked> played = sink.sounds();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].sound, c.sound);
        EXPECT_EQ(played[0].call, c.call);
        if (played[0].call == std::string("at")) {
            EXPECT_EQ(played[0].where, where) << "heard from where it happened";
        }
        EXPECT_EQ(soundOfEvent(c.kind).sound, c.sound);
        ++heardBy[played[0].sound];
    }
    for (int i = 0; i < soundCount; ++i)
        EXPECT_EQ(heardBy[Sound(i)], 1) << "sound " << i << " is made by one kind of event";
}

TEST(StepSounds, TheListenerIsPlacedOnceAndTheSoundsFollowInTheOrderTheyHappened) {
    StepEvents events;
    events.listener.position = glm::vec3(4, 1, 2);
    events.happened = {
        {StepEventKind::PlayBegan},
        {StepEventKind::Footstep, {4, 0.3f, 2}},
        {StepEventKind::StarCollected, {8, 0.3f, 7.5f}, 1},
        {StepEventKind::CountdownTick},
        {StepEventKind::Lost},
    };
    ListeningSink sink;
    playStepSounds(events, sink);
    std::vector<std::string> calls;
    for (const Asked& a : sink.asked)
        calls.push_back(a.call);
    EXPECT_EQ(calls, (std::vector<std::string>{"tone", "listener", "at", "at", "flat", "flat"}));
    EXPECT_EQ(sink.asked[1].where, glm::vec3(4, 1, 2));
    EXPECT_EQ(sink.asked[2].sound, Sound::Footstep);
    EXPECT_EQ(sink.asked[3].sound, Sound::StarChime);
    EXPECT_EQ(sink.asked[4].sound, Sound::Tick);
    EXPECT_EQ(sink.asked[5].sound, Sound::GameOverSting);

    ListeningSink quiet;
    playStepSounds(StepEvents(), quiet);
    ASSERT_EQ(quiet.asked.size(), 1u) << "a step where nothing happened only moves the listener";
    EXPECT_EQ(quiet.asked[0].call, "listener");
}

// The kinds the tracker reports over a run of steps, each step an eye height and a walk.
struct Walk {
    const char* name;
    int steps;
    float walkPerStep; // along x
    // The eye's height at step i, and whether the feet are on a floor.
    float (*height)(int step);
    bool (*onGround)(int step);
    int footsteps, landings;
};

float level(int) {
    return 0.71f;
}
bool always(int) {
    return true;
}
// Off the ground for steps 10 to 29, rising then falling, back at the start height from 30.
float jumpHeight(int step) {
    if (step < 10 || step >= 30)
        return 0.71f;
    float t = float(step - 10) / 20.0f;
    return 0.71f + 4.0f * t * (1.0f - t);
}
bool notInTheJump(int step) {
    return step < 10 || step >= 30;
}
// A stair's lift: five steps off the ground.
bool notOnTheStair(int step) {
    return step < 10 || step >= 15;
}
float stairHeight(int step) {
    return step < 10 ? 0.71f : step < 15 ? 0.71f + 0.06f * float(step - 9) : 1.01f;
}

TEST(FootstepTracker, StepsComeEveryStrideWalkedAndALandingOnlyAfterLongAirTime) {
    const float walk = 1.1f / 60.0f;
    const Walk walks[] = {
        // 0.12 to the first step, then one every 0.55: 2.2 units walked give 4.
        {"walking 2 s", 120, walk, level, always, 4, 0},
        {"standing", 120, 0.0f, level, always, 0, 0},
        {"a jump in place", 60, 0.0f, jumpHeight, notInTheJump, 0, 1},
        // The first step on the floor before it; the stair's short lift is no landing.
        {"a stair climbed", 20, walk, stairHeight, notOnTheStair, 1, 0},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.name);
        FootstepTracker tracker;
        std::vector<StepEvent> heard;
        int footsteps = 0, landings = 0;
        for (int i = 0; i < w.steps; ++i) {
            glm::vec3 eye(w.walkPerStep * float(i), w.height(i), 2.0f);
            heard.clear();
            tracker.follow(eye, w.onGround(i), heard);
            for (const StepEvent& e : heard) {
                footsteps += e.kind == StepEventKind::Footstep;
                landings += e.kind == StepEventKind::Landing;
                EXPECT_EQ(e.where, eye - glm::vec3(0, 0.7f, 0)) << "heard at the feet, at step " << i;
            }
        }
        EXPECT_EQ(footsteps, w.footsteps);
        EXPECT_EQ(landings, w.landings);
    }
}

TEST(CountdownTicks, TickEachSecondOfTheLastTenTwiceASecondInTheLastFiveAndNotOnceEnded) {
    struct Case {
        double from, to;
        bool ended;
        int ticks;
    };
    const Case cases[] = {
        {20.0, 10.01, false, 0}, // before the last ten seconds
        {10.0, 5.01, false, 5},  // 10, 9, 8, 7, 6
        {5.0, 0.01, false, 10},  // every half second
        {10.0, 0.01, true, 0},   // the game is over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        CountdownTicks ticks;
        int heard = 0;
        for (double left = c.from; left >= c.to - 1e-9; left -= 1.0 / 60.0)
            heard += ticks.tickNow(left, c.ended);
        EXPECT_EQ(heard, c.ticks);
    }
}

} // namespace
