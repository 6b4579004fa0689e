#pragma once
// Small files read whole, up to a bound (replaced_file.h writes them whole).
#include <cstddef>
#include <string>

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
