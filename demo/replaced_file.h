#pragma once
// A file written whole or not at all. Everything goes to a temporary file beside the target,
// which takes the target's place only when it has been written, flushed and synced; on any
// failure, or when the program ends first (a kill, a missing display), the old file stays.
#include <cstddef>
#include <string>

class ReplacedFile {
  public:
    ReplacedFile() = default;
    ~ReplacedFile(); // removes the temporary file unless it took the target's place
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Creates the temporary file beside `target`, so that a place that cannot be written is
    // known before anything is made for it. False with the reason in `error`.
    bool open(const std::string& target, std::string& error);
    // Where to write; empty until open succeeded.
    const std::string& writePath() const { return temporary; }
    // Syncs the written file and renames it over the target. False with the reason.
    bool replaceTarget(std::string& error);

  private:
    std::string target, temporary;
};

// Writes `size` bytes as the whole of the file at `path`, or leaves it as it was. False with the
// reason in `error`.
bool writeFileWhole(const std::string& path, const void* bytes, std::size_t size, std::string& error);

// Whether a directory takes new files: created when missing, then tried with a file of its own.
// False with the reason in `error`.
bool directoryTakesFiles(const std::string& dir, std::string& error);
