#pragma once
// The countdown's ticks in a room's last 10 seconds, twice as fast in the last 5.

// The tick slot for the time left: whole seconds in the last 10, half seconds in the last 5,
// -1 outside them. A tick sounds each time the slot changes.
int countdownTickSlot(double remainingSeconds);

class CountdownTicks {
  public:
    // Whether a tick sounds in the step that left `remainingSeconds`; none once the game ended.
    bool tickNow(double remainingSeconds, bool ended);

  private:
    int slot = -1;
};
