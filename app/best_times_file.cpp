#include "app/best_times_file.h"
#include "app/user_files.h"
#include "platform/printable_text.h"
#include "platform/replaced_file.h"
#include "platform/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <toml++/toml.h>
#include <unistd.h>

namespace {

// Rooms count from 0 in the code and from 1 in the file: room 0 is "room1". Reader and writer
// share this, so a written key is found again.
std::string roomKey(int room) {
    return "room" + std::to_string(room + 1);
}

// Reading stops at the first fault: the whole file is then unusable, so one line says why.
struct Reading {
    BestTimes best;
    std::string fault;    // "<path>:<line>: what", empty when the file is usable
    bool aFile = true;    // false: a directory or a device, which is neither read nor replaced
};

std::string at(const std::string& path, const toml::node& node) {
    return path + ":" + std::to_string(node.source().begin.line) + ": ";
}

std::optional<Milliseconds> keptTime(const toml::node& node) {
    // The type is tested first because value() also converts: a float such as 5000.0 would
    // otherwise pass as 5000.
    std::optional<std::int64_t> value = node.is_integer() ? node.value<std::int64_t>() : std::nullopt;
    if (!value || !isKeptTime(*value))
        return std::nullopt;
    return *value;
}

std::string notATime(const std::string& path, const toml::node& node, const std::string& key) {
    return at(path, node) + key + ": expected whole milliseconds, 0 to " + std::to_string(longestKeptTime);
}

Reading readTable(const std::string& path, const toml::table& table) {
    Reading reading;
    for (auto&& [key, node] : table) {
        if (key == "total_ms") {
            reading.best.total = keptTime(node);
            if (!reading.best.total)
                return {{}, notATime(path, node, "total_ms")};
        } else if (key == "total_run") {
            std::optional<std::string> name = node.value<std::string>();
            if (!node.is_string() || !name || !isRunFileName(*name))
                return {{}, at(path, node) + "total_run: expected the plain file name of a recording"};
            reading.best.totalRun = *name;
        } else if (key == "rooms_ms" && node.is_table()) {
            for (auto&& [roomName, roomNode] : *node.as_table()) {
                int room = 0;
                while (room < roomCount && roomName != roomKey(room))
                    ++room;
                if (room == roomCount)
                    return {{}, at(path, roomNode) + "unknown key 'rooms_ms." + printableText(roomName.str()) + "'"};
                reading.best.rooms[room] = keptTime(roomNode);
                if (!reading.best.rooms[room])
                    return {{}, notATime(path, roomNode, "rooms_ms." + roomKey(room))};
            }
        } else if (key == "rooms_ms") {
            return {{}, at(path, node) + "rooms_ms: expected a table of rooms"};
        } else {
            return {{}, at(path, node) + "unknown key '" + printableText(key.str()) + "'"};
        }
    }
    return reading;
}

Reading readFile(const std::string& path) {
    WholeFile file = readWholeFile(path, maxBestTimesFileBytes);
    switch (file.outcome) {
    case ReadOutcome::missing:
        return {};
    case ReadOutcome::tooLarge:
        return {{}, path + ": larger than " + std::to_string(maxBestTimesFileBytes / 1024) + " KiB"};
    case ReadOutcome::notAFile:
        return {{}, path + ": " + file.error, false};
    case ReadOutcome::failed:
        return {{}, path + ": cannot be read (" + file.error + ")"};
    case ReadOutcome::read:
        break;
    }
    try {
        return readTable(path, toml::parse(file.text, path));
    } catch (const toml::parse_error& error) {
        const toml::source_position& position = error.source().begin;
        return {{}, path + ":" + std::to_string(position.line) + ":" + std::to_string(position.column) + ": " +
                        printableText(error.description())};
    }
}

// Renames `from` to `to` unless `to` exists; errno tells why not.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    // Check and rename are one step in the kernel, so a file that appears meanwhile is not
    // overwritten, as plain rename would do.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only a missing flag or system call leads to the fallback. Other errors, such as EEXIST, go
    // back in errno for keepAside to judge.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a second link, then the old name goes.
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    // Until this call both names lead to the same file, so its contents have a name throughout.
    return unlink(from.c_str()) == 0;
}

// Moves the unusable file out of the way under the first free name; empty when none could be used.
std::string keepAside(const std::string& path, std::string& error) {
    for (int copy = 1; copy <= 99; ++copy) {
        // Copy 1 gives "<path>.broken", copy 2 "<path>.broken.2".
        std::string aside = path + ".broken" + (copy == 1 ? "" : "." + std::to_string(copy));
        if (renameWithoutReplacing(path, aside))
            return aside;
        // Only a taken name is worth another try; a fault such as a read-only directory would meet
        // the next name too.
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return {};
        }
    }
    error = "every name up to .broken.99 is taken";
    return {};
}

} // namespace

BestTimesRead readBestTimesFile(const std::string& path) {
    Reading reading = readFile(path);
    BestTimesRead read;
    if (reading.fault.empty()) {
        read.best = reading.best;
        return read;
    }
    read.unusable = true;
    read.messages.push_back(reading.fault + (reading.aFile ? "; the best times in it are not used, and the file is left as it is"
                                                           : "; no best times are read"));
    return read;
}

RecordedRun recordRun(const std::string& givenPath, const RunTimes& run,
                      const std::function<void()>& beforeRename) {
    RecordedRun recorded;
    // A link (to a synced folder, say) stays: the file it points to is read, kept aside and replaced.
    std::string path = followedLinks(givenPath);
    Reading reading = readFile(path);
    if (!reading.aFile) {
        recorded.messages.push_back(reading.fault + "; this run's time is not saved");
        recorded.kept = false;
        return recorded;
    }
    if (!reading.fault.empty()) {
        std::string error;
        std::string aside = keepAside(path, error);
        if (aside.empty()) {
            recorded.messages.push_back(reading.fault + "; it could not be kept aside (" + error +
                                        "), so this run's time is not saved");
            recorded.kept = false;
            return recorded;
        }
        recorded.messages.push_back(reading.fault + "; kept aside as " + aside + ", a new file holds this run");
    }
    recorded.previous = reading.best;
    recorded.best = mergeRun(reading.best, run);
    if (recorded.best == recorded.previous && reading.fault.empty())
        return recorded;
    std::string error = createDirectoriesFor(path);
    if (error.empty())
        writeFileWhole(path, bestTimesText(recorded.best), error, beforeRename);
    if (!error.empty()) {
        recorded.messages.push_back("Best times not saved: " + error);
        recorded.best = recorded.previous;
        recorded.kept = false;
    }
    return recorded;
}

std::string bestTimesPathFor(const std::string& path, CountdownKind clock) {
    if (clock == CountdownKind::standard)
        return path;
    std::string kind = clock == CountdownKind::relaxed ? "-relaxed" : "-off";
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        return path + kind;
    return path.substr(0, dot) + kind + path.substr(dot);
}

std::string bestTimesText(const BestTimes& best) {
    std::ostringstream text;
    text << "# Vexallor's best times in milliseconds: from Enter to the exit, and in each room.\n"
            "# The game rewrites this file when a won run beats one of them.\n";
    if (best.total)
        text << "total_ms = " << *best.total << "\n";
    if (best.total && !best.totalRun.empty())
        text << "total_run = \"" << best.totalRun << "\"\n"; // a plain name: nothing to escape
    text << "\n[rooms_ms]\n";
    for (int room = 0; room < roomCount; ++room)
        if (best.rooms[room])
            text << roomKey(room) << " = " << *best.rooms[room] << "\n";
    return text.str();
}
