#pragma once
// Whether a path holds a file fit to be opened and read: a directory, a pipe or a device at an
// asset's path must be refused before a library opens it (a pipe would block the open).
#include <cstdint>
#include <string>
#include <sys/types.h>

struct FileCheck {
    bool exists = false; // something stands at the path
    // Empty for a regular file of at most the bound; otherwise why not, in a few words
    // ("No such file or directory", "is a directory", "is larger than 1048576 bytes").
    std::string problem;
};

FileCheck checkRegularFile(const std::string& path, std::uintmax_t maxBytes);

// Empty for a regular file's mode; otherwise what stands there instead.
std::string fileTypeProblem(mode_t mode);
