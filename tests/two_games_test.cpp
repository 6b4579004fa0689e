// Two games in one process: the second starts as fresh as the first. The walkthrough played twice
// leaves two identical traces, and a star collected in room 1 of one game gives the next game's
// room 1 no extra time.
#include "game/game.h"
#include "tests/support/played_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// One game frame as the player would notice it: where they stand, the stars, the countdown and
// the HUD as drawn.
struct TraceLine {
    float x, y, z, yaw, pitch;
    int starsCollected;
    double remainingSeconds;
    HudLines hud;
    std::string banner;
    bool operator==(const TraceLine& o) const {
        return x == o.x && y == o.y && z == o.z && yaw == o.yaw && pitch == o.pitch &&
               starsCollected == o.starsCollected && remainingSeconds == o.remainingSeconds &&
               hud.status == o.hud.status && hud.hint1 == o.hud.hint1 && hud.hint2 == o.hud.hint2 &&
               banner == o.banner;
    }
};

int starsCollected(const Game& game) {
    int stars = 0;
    for (bool collected : game.facts.starCollected)
        stars += collected;
    return stars;
}

struct Trace {
    std::vector<TraceLine> frames;
    std::string console;
    SessionResult result;
};

// Plays the script through the real loop, keeping the camera and the stars of every frame and
// everything the game printed.
Trace play(const std::string& script, const std::function<void(const Game&)>& eachFrame = {}) {
    Trace trace;
    SessionOptions options = smallSession();
    options.beforeSwap = [&](std::size_t, GameProgram& program) {
        if (!program.started())
            return;
        const Game& game = program.game();
        const Camera& eye = game.camera;
        FrameView drawn = game.view();
        trace.frames.push_back({eye.position.x, eye.position.y, eye.position.z, eye.horizontalAngle,
                                eye.verticalAngle, starsCollected(game), game.rules.remainingSeconds, drawn.hud,
                                drawn.banner});
        if (eachFrame)
            eachFrame(game);
    };
    PlayedScript played = playScript(demosScript(script), options);
    trace.result = played.result;
    trace.console = played.console;
    return trace;
}

// The first frame where two traces part, or -1.
long firstDifference(const std::vector<TraceLine>& a, const std::vector<TraceLine>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!(a[i] == b[i]))
            return long(i);
    return a.size() == b.size() ? -1 : long(std::min(a.size(), b.size()));
}

class TwoGames : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        first = new Trace(play("walkthrough.vxs"));
        second = new Trace(play("walkthrough.vxs"));
    }
    static void TearDownTestSuite() {
        delete first;
        delete second;
    }
    static Trace* first;
    static Trace* second;
};
Trace* TwoGames::first = nullptr;
Trace* TwoGames::second = nullptr;

TEST_F(TwoGames, TheWalkthroughPlayedTwiceLeavesTheSameTrace) {
    ASSERT_EQ(first->result.status, 0);
    EXPECT_TRUE(first->result.won);
    EXPECT_EQ(first->result.starsCollected, 6);
    ASSERT_GT(first->frames.size(), 1000u);

    EXPECT_EQ(second->result.status, 0);
    EXPECT_EQ(second->result.won, first->result.won);
    EXPECT_EQ(second->result.starsCollected, first->result.starsCollected);
    EXPECT_EQ(second->result.riddlesRevealed, first->result.riddlesRevealed);
    EXPECT_EQ(second->result.doorsOpened, first->result.doorsOpened);
    EXPECT_EQ(second->result.frames, first->result.frames);
    EXPECT_EQ(second->result.gameSeconds, first->result.gameSeconds);
    long parted = firstDifference(first->frames, second->frames);
    EXPECT_EQ(parted, -1) << "the second game parts from the first at game frame " << parted;
    // The countdown and the HUD are part of the trace: they run and change during the game.
    const TraceLine& start = first->frames.front();
    const TraceLine& later = first->frames[1000];
    EXPECT_GT(start.remainingSeconds, later.remainingSeconds);
    EXPECT_NE(start.hud.status, later.hud.status);
    EXPECT_NE(first->console.find("a door: 5\n"), std::string::npos) << first->console;
    EXPECT_EQ(second->console, first->console);
}

// After a game whose room 1 star was collected, standing still in room 1 loses it after 60 s,
// and the hints change every band as counted from 60 s (80 s would be the star's bonus kept).
TEST_F(TwoGames, RoomOneAfterAGameWithItsStarStillLastsSixtySeconds) {
    ASSERT_GE(first->result.starsCollected, 1);
    struct Band {
        double above, upTo; // the hint shows while more than `above` and at most `upTo` remain
        const char* line1;
    };
    const std::vector<Band> bands = {{50, 60, "Trigger the corner cube with E"},
                                     {40, 50, "if you're not able to solve the riddle,"},
                                     {30, 40, "stars give you extra time..."},
                                     {10, 30, "you can open a door by hitting E+R "}};
    double mostRemaining = 0;
    int framesChecked = 0;
    Trace third = play("lose-room1.vxs", [&](const Game& game) {
        double remaining = game.rules.remainingSeconds;
        mostRemaining = std::max(mostRemaining, remaining);
        for (const Band& band : bands) {
            // A margin round each edge: the hint follows the clock a step late.
            if (remaining > band.above + 0.1 && remaining < band.upTo - 0.1) {
                EXPECT_EQ(game.rules.hud.hint1, band.line1) << remaining << " s left";
                ++framesChecked;
            }
        }
    });
    EXPECT_TRUE(third.result.lost);
    EXPECT_GE(third.result.gameSeconds, 60.0);
    EXPECT_LT(third.result.gameSeconds, 61.0);
    EXPECT_LE(mostRemaining, 60.0);
    EXPECT_GT(mostRemaining, 59.0);
    EXPECT_GT(framesChecked, 1000);
}

} // namespace
