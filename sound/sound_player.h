#pragma once
// The game's sounds: loaded once into OpenAL buffers, played from a small pool of sources.
// Every call does nothing while no audio context is current (no device: the game is silent).
#include <glm/glm.hpp>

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

// Reads every sound file into a buffer; a file that cannot be read leaves its sound silent and
// is named in one line on standard error.
void loadSounds();
// Stops every source and frees sources and buffers; before the device closes.
void releaseSounds();

// A sound of a thing in the level, heard from where it is.
void playSoundAt(Sound sound, const glm::vec3& position);
// A sound of the screen (ticks, the ending): not placed, the same in both ears.
void playSoundFlat(Sound sound);
// The quiet room tone, looped until the sounds are released.
void startRoomTone();
// Between two games: every source stops, the loaded sounds stay for the next game.
void stopSounds();
// While the game is paused: what plays stops where it is, and goes on from there on resuming.
void pauseSounds();
void resumeSounds();
// Every sound's loudness together, 0 to 1 (the listener's gain); 1 until set.
void setMasterVolume(float volume);
// The listener is the camera: where it is, where it looks, and its up.
void placeListener(const glm::vec3& position, const glm::vec3& viewDirection, const glm::vec3& up);
