#pragma once
// Small files read whole, up to a bound, and written whole or not at all.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// `missing` is also a path through a file where a directory should be: nothing can be there.
// `notAFile`: a directory or a device stands at the path.
enum class ReadOutcome { read, missing, notAFile, tooLarge, failed };

struct WholeFile {
    ReadOutcome outcome = ReadOutcome::failed;
    std::string text;  // when read
    std::string error; // when failed or not a file: why
};

// Reads the file at `path` if it holds at most `maxBytes`.
WholeFile readWholeFile(const std::string& path, std::size_t maxBytes);

// Writes `text` to a new file beside `path`, flushes it to the disk and renames it over `path`,
// so a reader sees the old file or the new one, never a part. On any failure the new file is
// removed, the old one stays, and the message says what failed; empty on success.
// `beforeRename` runs between the write and the rename (tests end the process there).
std::string writeFileAtomically(const std::string& path, std::string_view text,
                                const std::function<void()>& beforeRename = {});
