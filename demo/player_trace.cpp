#include "demo/player_trace.h"
#include "game/game.h"
#include "game/state_checksum.h"
#include "platform/printable_text.h"

#include <cinttypes>
#include <cstdio>

namespace {

std::string quoted(const std::string& text) {
    return "\"" + printableText(text) + "\"";
}

} // namespace

std::string playerTraceLine(std::size_t frame, const Game& game) {
    const Camera& camera = game.camera;
    char numbers[256];
    std::snprintf(numbers, sizeof numbers,
                  "frame %zu: position %.2f %.2f %.2f yaw %.1f pitch %.1f countdown %.2f state %016" PRIx64, frame,
                  camera.position.x, camera.position.y, camera.position.z, camera.horizontalAngle * 57.29578f,
                  camera.verticalAngle * 57.29578f, game.rules.remainingSeconds, stateChecksumOnAnyClock(game));
    HudLines hud = game.view().hud;
    return std::string(numbers) + " hud " + quoted(hud.status) + " " + quoted(hud.hint1) + " " +
           quoted(hud.hint2) + " " + quoted(hud.note);
}
