#include "platform/regular_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::string fileTypeProblem(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    return S_ISDIR(mode) ? "is a directory" : "is not a regular file";
}

std::string regularFileProblem(const std::string& path, std::uintmax_t maxBytes) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::strerror(errno);
    std::string problem = fileTypeProblem(status.st_mode);
    if (!problem.empty())
        return problem;
    if (std::uintmax_t(status.st_size) > maxBytes)
        return "is larger than " + std::to_string(maxBytes) + " bytes";
    return {};
}
