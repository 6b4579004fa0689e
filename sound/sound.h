#pragma once
// The game's sounds, and the file each is read from.

enum class Sound {
    Footstep,
    Landing,
    Click,
    RiddleChime,
    StarChime,
    DoorCreak,
    MonkeyReply,
    LaptopBeep,
    Tick,
    GameOverSting,
    WinFanfare,
    RoomTone,
};
constexpr int soundCount = int(Sound::RoomTone) + 1;

// The file each sound is read from, relative to the assets directory.
const char* soundFileName(Sound sound);
