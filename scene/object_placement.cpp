#include "scene/object_placement.h"

LevelPlacement takePlacement(const Level& level) {
    LevelPlacement placement;
    placement.reserve(level.objectCount());
    for (std::size_t i = 0; i < level.objectCount(); ++i) {
        const LoadedObject& object = *level.object(i);
        placement.push_back({object.modelMatrix, object.texture});
    }
    return placement;
}

void restorePlacement(Level& level, const LevelPlacement& placement) {
    if (placement.size() != level.objectCount())
        return;
    for (std::size_t i = 0; i < placement.size(); ++i) {
        LoadedObject& object = *level.object(i);
        const ObjectPlacement& kept = placement[i];
        object.modelMatrix = kept.modelMatrix;
        object.texture = kept.texture;
    }
}
