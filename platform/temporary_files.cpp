#include "platform/temporary_files.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace {

// Fixed slots, so that the signal handler reads them without allocating or locking.
constexpr int slotCount = 16;
constexpr std::size_t longestPath = 4096;

struct Slot {
    std::atomic<bool> used{false};
    char path[longestPath];
};

Slot slots[slotCount];
std::mutex slotsChanging;

void removeAll() {
    for (Slot& slot : slots)
        if (slot.used.load())
            unlink(slot.path);
}

const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void onEndingSignal(int signalNumber) {
    removeAll();
    // The handler was reset on entry: the signal now ends the program as it would have.
    raise(signalNumber);
}

// A signal the program was started ignoring (nohup, a shell's trap) stays ignored.
void catchEndingSignals() {
    for (int signalNumber : endingSignals) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
}

void installOnce() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    std::atexit(removeAll);
    catchEndingSignals();
}

} // namespace

bool removeAtExit(const std::string& path) {
    if (path.size() >= longestPath)
        return false;
    std::lock_guard<std::mutex> lock(slotsChanging);
    installOnce();
    for (Slot& slot : slots) {
        if (slot.used.load())
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used.store(true);
        return true;
    }
    return false;
}

void forgetAtExit(const std::string& path) {
    std::lock_guard<std::mutex> lock(slotsChanging);
    for (Slot& slot : slots)
        if (slot.used.load() && path == slot.path)
            slot.used.store(false);
}
