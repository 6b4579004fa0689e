#include "game/guidance.h"

#include <algorithm>
#include "game/behaviours.h"
#include "game/game.h"
#include "game/key_names.h"
#include "physics/physics_world.h"
#include "scene/level.h"

#include <cmath>
#include <sstream>

namespace {

std::string prompt(GameAction action, const char* what) {
    return keyName(action) + "  " + what;
}

bool isRecent(std::uint64_t happenedAt, std::uint64_t now) {
    return happenedAt != 0 && now - happenedAt < guidanceNewsSteps;
}

// E's line, or "step closer" when E aims at something it picks but cannot reach.
void addPickLine(const Game& game, std::vector<std::string>& lines) {
    Game::CentreAim aim = game.aimAtCentre();
    bool door = game.physics->findDoorIndex(aim.body) != -1;
    bool cube = game.physics->findRiddleCubeIndex(aim.body) != -1;
    if (!door && !cube)
        return;
    if (!aim.withinReach)
        lines.push_back("step closer");
    else if (game.pickActsOn(aim))
        lines.push_back(prompt(GameAction::pick, door ? "pick the door" : "pick the cube"));
}

bool opensAClosedDoor(const Game& game) {
    for (std::size_t i = 0; i < game.doors.size(); ++i)
        if (game.openTurns(i) && !game.doors[i].opened)
            return true;
    return false;
}

} // namespace

void GuidanceNews::follow(const StepEvents& events, std::uint64_t step, const std::array<double, 6>& bonuses) {
    for (const StepEvent& event : events.happened) {
        if (event.kind == StepEventKind::StarCollected) {
            starStep = step;
            starBonusSeconds = event.room >= 1 && event.room <= 6 ? bonuses[std::size_t(event.room - 1)] : 0;
        } else if (event.kind == StepEventKind::RiddleRevealed) {
            riddleStep = step;
        } else if (event.kind == StepEventKind::DoorOpened) {
            doorStep = step;
        }
    }
}

std::string pickedDoorLine(const Game& game) {
    for (std::size_t i = 0; i < game.doors.size(); ++i)
        if (game.openTurns(i) && !game.doors[i].opened)
            return "door " + std::to_string(i + 1) + " picked: " + keyName(GameAction::open) + " opens it";
    return "";
}

std::string bonusText(double seconds) {
    std::ostringstream text;
    text << "+" << std::round(seconds) << " s";
    return text.str();
}

GuidanceLines guidanceLines(const Game& game) {
    GuidanceLines lines;
    lines.shown = true;
    if (!game.ended()) {
        addPickLine(game, lines.prompts);
        if (opensAClosedDoor(game))
            lines.prompts.push_back(prompt(GameAction::open, "open the door"));
        if (game.level->monkey && playerAtMonkey(game))
            lines.prompts.push_back(prompt(GameAction::monkey, "ask the monkey"));
        if (laptopSwitchesOnWithP(game))
            lines.prompts.push_back(prompt(GameAction::laptop, "switch on the laptop"));
    }
    const GuidanceNews& news = game.news;
    if (isRecent(news.starStep, game.stepsRun))
        lines.besideCountdown = bonusText(news.starBonusSeconds);
    if (isRecent(news.riddleStep, game.stepsRun))
        lines.happened.push_back("riddle revealed");
    if (isRecent(news.doorStep, game.stepsRun))
        lines.happened.push_back("the door is open");
    return lines;
}

void moveHappenedToCaptions(FrameView& view) {
    for (const std::string& line : view.guidance.happened)
        if (std::find(view.captions.begin(), view.captions.end(), line) == view.captions.end())
            view.captions.push_back(line);
    view.guidance.happened.clear();
}
