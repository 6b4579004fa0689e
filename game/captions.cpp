#include "game/captions.h"
#include "game/sound_events.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// By Sound, in its order. The lengths are the sound files' own.
constexpr std::array<SoundCaption, soundCount> soundCaptions = {{
    {"[footsteps]", 0.14, false},       // Footstep
    {"[thud of landing]", 0.4, false},  // Landing
    {"[click]", 0.05, true},            // Click
    {"[riddle chime]", 1.6, false},     // RiddleChime
    {"[star chime]", 1.0, false},       // StarChime
    {"[door creaks]", 1.3, false},      // DoorCreak
    {"[monkey answers]", 0.75, true},   // MonkeyReply
    {"[laptop beeps]", 0.22, false},    // LaptopBeep
    {"[clock ticks]", 0.06, true},      // Tick
    {"[game over sting]", 2.2, false},  // GameOverSting
    {"[winning fanfare]", 1.8, false},  // WinFanfare
    {"[low room hum]", 4.0, false},     // RoomTone
}};

// Nearer than this, a sound is where the listener stands and has no side.
constexpr float sameSpotDistance = 0.75f;
// Ahead means within this angle of the view on either side.
constexpr float aheadHalfAngleDegrees = 30.0f;

const char* sideText(SoundSide side) {
    switch (side) {
    case SoundSide::left:
        return " (left)";
    case SoundSide::right:
        return " (right)";
    case SoundSide::behind:
        return " (behind)";
    case SoundSide::none:
        break;
    }
    return "";
}

double heldSeconds(Sound sound) {
    return std::max(captionLeastSeconds, captionOfSound(sound).soundSeconds);
}

} // namespace

SoundCaption captionOfSound(Sound sound) {
    return soundCaptions[std::size_t(sound)];
}

SoundSide sideOf(const glm::vec3& where, const Listener& listener) {
    glm::vec3 up = glm::normalize(listener.up);
    glm::vec3 toSound = where - listener.position;
    toSound -= up * glm::dot(toSound, up); // on the listener's own level
    if (glm::length(toSound) < sameSpotDistance)
        return SoundSide::none;
    glm::vec3 forward = listener.viewDirection - up * glm::dot(listener.viewDirection, up);
    if (glm::length(forward) < 1e-4f)
        return SoundSide::none; // looking straight up or down: no side to tell
    forward = glm::normalize(forward);
    glm::vec3 right = glm::normalize(glm::cross(forward, up));
    float ahead = glm::dot(toSound, forward), across = glm::dot(toSound, right);
    float angle = std::atan2(across, ahead) * 180.0f / 3.14159265f;
    if (std::abs(angle) <= aheadHalfAngleDegrees)
        return SoundSide::none;
    if (std::abs(angle) >= 135.0f)
        return SoundSide::behind;
    return angle > 0 ? SoundSide::right : SoundSide::left;
}

void Captions::hear(const StepEvents& events, double nowSeconds) {
    for (const StepEvent& event : events.happened) {
        EventSound heard = soundOfEvent(event.kind);
        SoundSide side = heard.placement == SoundPlacement::AtWhere ? sideOf(event.where, events.listener)
                                                                     : SoundSide::none;
        add(heard.sound, side, nowSeconds);
    }
}

void Captions::add(Sound sound, SoundSide side, double nowSeconds) {
    shown.erase(std::remove_if(shown.begin(), shown.end(), [&](const Line& line) { return line.until <= nowSeconds; }),
                shown.end());
    double until = nowSeconds + heldSeconds(sound);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Line line = shown[i];
        if (line.sound != sound || line.side != side)
            continue;
        // Heard again: the one line, counted or only held longer, moves to the end as the newest.
        line.count += 1;
        line.until = until;
        shown.erase(shown.begin() + std::ptrdiff_t(i));
        shown.push_back(line);
        return;
    }
    shown.push_back({sound, side, 1, until});
    if (shown.size() > std::size_t(captionLinesShown))
        shown.erase(shown.begin());
}

std::vector<std::string> Captions::lines(double nowSeconds) const {
    std::vector<std::string> texts;
    for (const Line& line : shown) {
        if (line.until <= nowSeconds)
            continue;
        SoundCaption caption = captionOfSound(line.sound);
        std::string text = std::string(caption.text) + sideText(line.side);
        if (caption.counted && line.count > 1)
            text += " x" + std::to_string(line.count);
        texts.push_back(text);
    }
    return texts;
}
