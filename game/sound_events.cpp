#include "game/sound_events.h"

#include <array>

namespace {

// By StepEventKind, in its order.
constexpr std::array<EventSound, stepEventKindCount> eventSounds = {{
    {Sound::RoomTone, SoundPlacement::Loop},         // PlayBegan
    {Sound::Footstep, SoundPlacement::AtWhere},      // Footstep
    {Sound::Landing, SoundPlacement::AtWhere},       // Landing
    {Sound::Click, SoundPlacement::AtWhere},         // Click
    {Sound::StarChime, SoundPlacement::AtWhere},     // StarCollected
    {Sound::RiddleChime, SoundPlacement::AtWhere},   // RiddleRevealed
    {Sound::DoorCreak, SoundPlacement::AtWhere},     // DoorOpened
    {Sound::LaptopBeep, SoundPlacement::AtWhere},    // LaptopSwitchedOn
    {Sound::MonkeyReply, SoundPlacement::AtWhere},   // MonkeyReply
    {Sound::Tick, SoundPlacement::Flat},             // CountdownTick
    {Sound::GameOverSting, SoundPlacement::Flat},    // Lost
    {Sound::WinFanfare, SoundPlacement::Flat},       // Won
}};

} // namespace

EventSound soundOfEvent(StepEventKind kind) {
    return eventSounds[std::size_t(kind)];
}

void playStepSounds(const StepEvents& events, SoundSink& sink) {
    const std::vector<StepEvent>& happened = events.happened;
    // The room tone starts before the listener is first placed, as it always has.
    for (const StepEvent& event : happened)
        if (soundOfEvent(event.kind).placement == SoundPlacement::Loop)
            sink.startRoomTone();
    const Listener& listener = events.listener;
    sink.placeListener(listener.position, listener.viewDirection, listener.up);
    for (const StepEvent& event : happened) {
        EventSound heard = soundOfEvent(event.kind);
        if (heard.placement == SoundPlacement::AtWhere)
            sink.playAt(heard.sound, event.where);
        else if (heard.placement == SoundPlacement::Flat)
            sink.playFlat(heard.sound);
    }
}
