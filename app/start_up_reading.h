#pragma once
// Start-up's images and models read ahead from before the window opens until this value ends.
// The readers use the game's tables, which are freed once the process exits: whatever way
// start-up ends (a window that does not open, an exception), they end with it, not after.

class StartUpReading {
public:
    StartUpReading();
    ~StartUpReading();
    StartUpReading(const StartUpReading&) = delete;
    StartUpReading& operator=(const StartUpReading&) = delete;
};
