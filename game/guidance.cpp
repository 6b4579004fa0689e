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

// Reach is measured to a door's hinge, not to the point aimed at: which side of the view it is on.
void addHingeSide(const Game& game, int door, std::vector<std::string>& lines) {
    btVector3 origin = game.physics->getDoorBodies()[std::size_t(door)]->getRigidBody()->getWorldTransform().getOrigin();
    glm::vec3 toHinge = glm::vec3(origin.x(), origin.y(), origin.z()) - game.camera.position;
    glm::vec3 right = glm::cross(game.camera.viewDirection, game.camera.up());
    float side = glm::dot(glm::normalize(glm::vec3(right.x, 0.0f, right.z)), toHinge);
    if (side > 0.3f)
        lines.push_back("towards its hinge, on your right");
    else if (side < -0.3f)
        lines.push_back("towards its hinge, on your left");
}

// E's line, or "step closer" when E aims at something it picks but cannot reach.
void addPickLine(const Game& game, std::vector<std::string>& lines) {
    Game::CentreAim aim = game.aimAtCentre();
    bool door = game.physics->findDoorIndex(aim.body) != -1;
    bool cube = game.physics->findRiddleCubeIndex(aim.body) != -1;
    if (!door && !cube)
        return;
    if (!aim.withinReach) {
        lines.push_back("step closer");
        if (door)
            addHingeSide(game, game.physics->findDoorIndex(aim.body), lines);
    }
    else if (game.pickActsOn(aim))
        lines.push_back(prompt(GameAction::pick, door ? "pick the door" : "pick the cube"));
}

// K's line at the monkey, or what is missing for K while the monkey still has its riddle to tell:
// its reach is short and it answers only one way, which nothing on the screen shows.
void addMonkeyLine(const Game& game, std::vector<std::string>& lines) {
    MonkeyApproach approach = monkeyApproach(game);
    if (approach == MonkeyApproach::asks) {
        lines.push_back(prompt(GameAction::monkey, "ask the monkey"));
        return;
    }
    if (approach == MonkeyApproach::away || game.facts.riddleRevealed[1])
        return;
    const std::string forKey = "for " + keyName(GameAction::monkey) + ": ";
    switch (approach) {
    case MonkeyApproach::stepCloser: lines.push_back(forKey + "step closer to the monkey"); break;
    case MonkeyApproach::turnLeft: lines.push_back(forKey + "turn left"); break;
    case MonkeyApproach::turnRight: lines.push_back(forKey + "turn right"); break;
    case MonkeyApproach::lookUp: lines.push_back(forKey + "look up"); break;
    case MonkeyApproach::lookDown: lines.push_back(forKey + "look down"); break;
    default: break;
    }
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
        addMonkeyLine(game, lines.prompts);
        if (laptopSwitchesOnWithP(game))
            lines.prompts.push_back(prompt(GameAction::laptop, "switch on the laptop"));
        else if (laptopJustOutOfReach(game))
            lines.prompts.push_back("for " + keyName(GameAction::laptop) + ": step closer to the laptop");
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
