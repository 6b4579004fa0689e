#include "platform/whole_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string systemError() {
    return std::strerror(errno);
}

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Two writers (two games, or two threads) never share a temporary file.
std::string temporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(std::size_t(written));
    }
    return true;
}

} // namespace

WholeFile readWholeFile(const std::string& path, std::size_t maxBytes) {
    WholeFile file;
    // Not blocking, so a pipe at the path is refused instead of waiting for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        file.outcome = errno == ENOENT || errno == ENOTDIR ? ReadOutcome::missing : ReadOutcome::failed;
        file.error = systemError();
        return file;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        file.error = systemError();
        close(fd);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.outcome = ReadOutcome::notAFile;
        file.error = S_ISDIR(status.st_mode) ? "is a directory" : "is not a regular file";
        close(fd);
        return file;
    }
    // One byte past the bound tells a file that is too large from one that just fits. The buffer
    // starts at the file's size, not the bound: a large bound over small files, read on many
    // threads at once, took gigabytes. It grows, up to the bound, if the file grew meanwhile.
    const std::size_t limit = maxBytes + 1;
    std::string text(std::min(limit, std::size_t(status.st_size) + 1), '\0');
    std::size_t filled = 0;
    while (filled < limit) {
        if (filled == text.size())
            text.resize(std::min(limit, text.size() * 2));
        ssize_t got = read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.error = systemError();
            close(fd);
            return file;
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    close(fd);
    if (filled > maxBytes) {
        file.outcome = ReadOutcome::tooLarge;
        return file;
    }
    text.resize(filled);
    file.text = std::move(text);
    file.outcome = ReadOutcome::read;
    return file;
}

std::string writeFileAtomically(const std::string& path, std::string_view text,
                                const std::function<void()>& beforeRename) {
    std::string temporary;
    int fd = -1;
    // A name left by a writer that died with the same process id is passed over. The mode goes
    // through the umask, as for any file the player's programs make.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryPathBeside(path);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return "cannot create " + temporary + ": " + systemError();
    auto fail = [&](const std::string& what) {
        std::string message = what + ": " + systemError();
        if (fd >= 0)
            close(fd);
        unlink(temporary.c_str());
        return message;
    };
    if (!writeAll(fd, text))
        return fail("cannot write " + temporary);
    if (fsync(fd) != 0)
        return fail("cannot flush " + temporary);
    int closed = close(fd);
    fd = -1;
    if (closed != 0)
        return fail("cannot close " + temporary);
    if (beforeRename)
        beforeRename();
    if (rename(temporary.c_str(), path.c_str()) != 0)
        return fail("cannot replace " + path);
    // The rename itself is kept only once the directory is on the disk too; the file is whole
    // either way, so a directory that refuses the flush is no failure.
    int directory = open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return {};
}
