#include "sound/sound.h"

#include <array>

namespace {

constexpr std::array<const char*, soundCount> fileNames = {
    "sounds/footstep.flac",     "sounds/landing.flac",     "sounds/click.flac",
    "sounds/riddle-chime.flac", "sounds/star-chime.flac",  "sounds/door-creak.flac",
    "sounds/monkey-reply.flac", "sounds/laptop-beep.flac", "sounds/tick.flac",
    "sounds/game-over.flac",    "sounds/fanfare.flac",     "sounds/room-tone.flac",
};

} // namespace

const char* soundFileName(Sound sound) {
    return fileNames[std::size_t(sound)];
}
