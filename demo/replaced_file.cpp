#include "demo/replaced_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string reason() {
    return std::strerror(errno);
}

// A new file beside `path` with a name of its own; its path, or empty with errno set.
std::string makeFileBeside(const fs::path& path) {
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return "";
    // As any new file of the user's: mkstemp keeps it to its owner.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return pattern;
}

bool syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return false;
    bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

} // namespace

ReplacedFile::~ReplacedFile() {
    if (!temporary.empty())
        std::remove(temporary.c_str());
}

bool ReplacedFile::open(const std::string& path, std::string& error) {
    std::error_code code;
    if (fs::is_directory(path, code)) {
        error = "cannot write " + path + ": it is a directory";
        return false;
    }
    fs::path absolute = fs::absolute(path, code);
    temporary = code ? "" : makeFileBeside(absolute);
    if (temporary.empty()) {
        error = "cannot write " + path + ": " + (code ? code.message() : reason());
        return false;
    }
    target = absolute.string();
    return true;
}

bool ReplacedFile::replaceTarget(std::string& error) {
    if (!syncPath(temporary, O_RDONLY)) {
        error = "cannot write " + target + ": " + reason();
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot write " + target + ": " + reason();
        return false;
    }
    temporary.clear();
    // The new name lasts only once the directory holding it is synced too.
    syncPath(fs::path(target).parent_path().string(), O_RDONLY | O_DIRECTORY);
    return true;
}

bool writeFileWhole(const std::string& path, const void* bytes, std::size_t size, std::string& error) {
    ReplacedFile file;
    if (!file.open(path, error))
        return false;
    std::ofstream out(file.writePath(), std::ios::binary);
    out.write(static_cast<const char*>(bytes), std::streamsize(size));
    out.flush();
    if (!out.good()) {
        error = "cannot write " + path + ": " + reason();
        return false;
    }
    out.close();
    return file.replaceTarget(error);
}

bool directoryTakesFiles(const std::string& dir, std::string& error) {
    std::error_code code;
    fs::create_directories(dir, code);
    if (!code && !fs::is_directory(dir, code))
        code = std::make_error_code(std::errc::not_a_directory);
    if (code) {
        error = "cannot write into " + dir + ": " + code.message();
        return false;
    }
    std::string probe = makeFileBeside(fs::path(dir) / "probe");
    if (probe.empty()) {
        error = "cannot write into " + dir + ": " + reason();
        return false;
    }
    std::remove(probe.c_str());
    return true;
}
