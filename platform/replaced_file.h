#pragma once
// A file written whole or not at all. A regular file (or none yet) is written to a hidden
// temporary file beside it, which takes its place only when written, flushed and synced; on any
// failure, or when the program ends first, the old file stays and the temporary one goes (see
// temporary_files.h for the one way out that leaves it). A symbolic link is written through: the
// file it points to is replaced and the link stays. A character device or a FIFO at the path is
// written in place, since replacing it would destroy it; a directory, a socket or a block device
// is refused with its reason.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class ReplacedFile {
  public:
    ReplacedFile() = default;
    ~ReplacedFile(); // removes the temporary file unless it took the target's place
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Makes the temporary file beside `target` (or checks that a device can be opened), so that a
    // place that cannot be written is known before anything is made for it. False with the
    // reason in `error`, "cannot write <target>: <why>".
    bool open(const std::string& target, std::string& error);
    // Where to write; empty until open succeeded.
    const std::string& writePath() const { return inPlace ? target : temporary; }
    // Syncs the written file and renames it over the target (nothing to do in place). False with
    // the reason. `beforeRename` runs just before the rename (tests end the process there).
    bool replaceTarget(std::string& error, const std::function<void()>& beforeRename = {});

  private:
    std::string target, temporary;
    bool inPlace = false;
};

// Writes `bytes` as the whole of the file at `path`, or leaves it as it was. False with the
// reason in `error`.
bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error,
                    const std::function<void()>& beforeRename = {});

// Where a write to `path` lands: the end of its chain of symbolic links (`path` itself when it is
// none, or when the chain cannot be followed).
std::string followedLinks(const std::string& path);

// Whether a directory takes new files: created when missing, then tried with a file of its own.
// False with the reason in `error`.
bool directoryTakesFiles(const std::string& dir, std::string& error);
