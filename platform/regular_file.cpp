#include "platform/regular_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::string fileTypeProblem(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    return S_ISDIR(mode) ? "is a directory" : "is not a regular file";
}

FileCheck checkRegularFile(const std::string& path, std::uintmax_t maxBytes) {
    FileCheck check;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        check.problem = std::strerror(errno);
        return check;
    }
    check.exists = true;
    check.problem = fileTypeProblem(status.st_mode);
    if (check.problem.empty() && std::uintmax_t(status.st_size) > maxBytes)
        check.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
    return check;
}
