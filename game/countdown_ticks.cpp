#include "game/countdown_ticks.h"

#include <cmath>

int countdownTickSlot(double remaining) {
    if (remaining <= 0.0 || remaining > 10.0)
        return -1;
    if (remaining > 5.0)
        return int(std::ceil(remaining));
    return 100 + int(std::ceil(remaining * 2.0));
}

bool CountdownTicks::tickNow(double remainingSeconds, bool ended) {
    int now = ended ? -1 : countdownTickSlot(remainingSeconds);
    bool ticks = now != -1 && now != slot;
    slot = now;
    return ticks;
}
