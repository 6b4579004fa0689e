#pragma once
// What one step did: everything a sound or a caption needs, in the order it is heard.
#include <glm/glm.hpp>
#include <vector>

enum class StepEventKind {
    PlayBegan,        // the first step of play: the room tone starts
    Footstep,         // where: the feet
    Landing,          // where: the feet
    Click,            // E picked a door or a riddle cube; where: its body
    StarCollected,    // where: the star
    RiddleRevealed,   // where: the middle of the riddle wall
    DoorOpened,       // R turned the door for the first time; where: its body
    LaptopSwitchedOn, // where: the monitor
    MonkeyReply,      // K at the monkey; where: the monkey
    CountdownTick,    // a room's last 10 seconds
    Lost,
    Won,
};
constexpr int stepEventKindCount = int(StepEventKind::Won) + 1;

struct StepEvent {
    StepEventKind kind;
    glm::vec3 where{0.0f}; // in the level, for the events of a thing in it
    int room = 0;          // 1 to 6 for stars, riddles and doors; 0 for the others
};

// The camera the step ended with, which the player hears from.
struct Listener {
    glm::vec3 position{0.0f};
    glm::vec3 viewDirection{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

struct StepEvents {
    std::vector<StepEvent> happened;
    Listener listener;

    bool has(StepEventKind kind) const {
        for (const StepEvent& event : happened)
            if (event.kind == kind)
                return true;
        return false;
    }
};
