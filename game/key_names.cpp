#include "game/key_names.h"

std::string keyName(GameAction action) {
    switch (action) {
    case GameAction::pick:
        return "E";
    case GameAction::open:
        return "R";
    case GameAction::monkey:
        return "K";
    case GameAction::laptop:
        return "P";
    }
    return "?";
}
