#include "platform/replaced_file.h"
#include "platform/temporary_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string reason() {
    return std::strerror(errno);
}

// A new file beside `path` with a name of its own, kept to be removed on the way out; its path,
// or empty with errno set.
std::string makeFileBeside(const fs::path& path) {
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return "";
    removeAtExit(pattern);
    // As any new file of the user's: mkstemp keeps it to its owner.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return pattern;
}

void removeTemporary(std::string& temporary) {
    if (temporary.empty())
        return;
    std::remove(temporary.c_str());
    forgetAtExit(temporary);
    temporary.clear();
}

bool syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

// Opens a device or FIFO for writing without waiting: a FIFO nobody reads is refused (ENXIO)
// rather than hung on. The descriptor blocks again once open.
int openInPlace(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string inPlaceError() {
    return errno == ENXIO ? "no program reads this FIFO" : reason();
}

// Why nothing is written over what stands at the path; empty when it may be.
std::string refusal(const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        return "it is a directory";
    if (S_ISSOCK(status.st_mode))
        return "it is a socket, not a file";
    if (S_ISBLK(status.st_mode))
        return "it is a block device, not a file";
    return "";
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

} // namespace

std::string followedLinks(const std::string& path) {
    fs::path current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current.string();
        std::string link(std::size_t(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
        ssize_t length = readlink(current.c_str(), link.data(), link.size());
        if (length < 0 || std::size_t(length) >= link.size())
            return current.string();
        link.resize(std::size_t(length));
        current = link.front() == '/' ? fs::path(link) : current.parent_path() / link;
    }
    return current.string(); // a loop: the open then says so
}

ReplacedFile::~ReplacedFile() {
    removeTemporary(temporary);
}

bool ReplacedFile::open(const std::string& path, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "cannot write " + path + ": " + why;
        return false;
    };
    // What the path leads to, as the system follows it (/dev/stdout included).
    struct stat status {};
    bool exists = stat(path.c_str(), &status) == 0;
    if (exists && !refusal(status).empty())
        return fail(refusal(status));
    if (exists && !S_ISREG(status.st_mode)) {
        int fd = openInPlace(path);
        if (fd < 0)
            return fail(inPlaceError());
        close(fd);
        target = path;
        inPlace = true;
        return true;
    }
    std::string end = followedLinks(path);
    std::error_code code;
    fs::path absolute = fs::absolute(end, code);
    if (code)
        return fail(code.message());
    temporary = makeFileBeside(absolute);
    if (temporary.empty())
        return fail(reason());
    target = absolute.string();
    return true;
}

bool ReplacedFile::replaceTarget(std::string& error, const std::function<void()>& beforeRename) {
    if (inPlace)
        return true;
    if (!syncPath(temporary, O_RDONLY)) {
        error = "cannot write " + target + ": " + reason();
        return false;
    }
    if (beforeRename)
        beforeRename();
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot write " + target + ": " + reason();
        return false;
    }
    forgetAtExit(temporary);
    temporary.clear();
    // The new name lasts only once the directory holding it is synced too; the file is whole
    // either way, so a directory that refuses the flush is no failure.
    syncPath(fs::path(target).parent_path().string(), O_RDONLY | O_DIRECTORY);
    return true;
}

bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error,
                    const std::function<void()>& beforeRename) {
    ReplacedFile file;
    if (!file.open(path, error))
        return false;
    int fd = openInPlace(file.writePath());
    bool written = fd >= 0 && writeAll(fd, bytes);
    std::string why = fd < 0 ? inPlaceError() : reason();
    if (fd >= 0 && close(fd) != 0 && written) {
        written = false;
        why = reason();
    }
    if (!written) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    return file.replaceTarget(error, beforeRename);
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
    removeTemporary(probe);
    return true;
}
