#include "game/state_checksum.h"
#include "game/game.h"
#include "physics/physics_world.h"

#include <btBulletDynamicsCommon.h>
#include <cstring>
#include <string>

namespace {

class Fnv1a {
  public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 0x100000001b3ull;
        }
    }
    template <typename T> void add(const T& value) { add(&value, sizeof value); }
    void add(const std::string& text) {
        add(text.size());
        add(text.data(), text.size());
    }
    std::uint64_t value() const { return hash; }

  private:
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

void addTransform(Fnv1a& hash, const btTransform& transform) {
    btScalar matrix[16];
    transform.getOpenGLMatrix(matrix);
    hash.add(matrix, sizeof matrix);
}

std::uint64_t checksumOf(const Game& game, bool withClockReading) {
    Fnv1a hash;
    hash.add(game.stepsRun);
    const Camera& camera = game.camera;
    hash.add(camera.position);
    hash.add(camera.horizontalAngle);
    hash.add(camera.verticalAngle);
    const btCollisionObjectArray& objects = game.physics->getDynamicsWorld()->getCollisionObjectArray();
    hash.add(objects.size());
    for (int i = 0; i < objects.size(); ++i)
        addTransform(hash, objects[i]->getWorldTransform());
    for (const DoorState& door : game.doors) {
        hash.add(door.picked);
        hash.add(door.opened);
        hash.add(door.standsOpen);
    }
    const RoomRules& rules = game.rules;
    hash.add(rules.remainingSeconds);
    hash.add(rules.roomsStarted);
    hash.add(rules.starBonusRoom);
    if (withClockReading)
        hash.add(rules.countdownEndMs);
    hash.add(rules.gameOver);
    hash.add(rules.exitReached);
    hash.add(rules.hud.status);
    hash.add(rules.hud.hint1);
    hash.add(rules.hud.hint2);
    hash.add(game.pickedBodyId);
    return hash.value();
}

} // namespace

std::uint64_t stateChecksum(const Game& game) {
    return checksumOf(game, true);
}

std::uint64_t stateChecksumOnAnyClock(const Game& game) {
    return checksumOf(game, false);
}
