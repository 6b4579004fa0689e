#include "platform/whole_file.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string systemError() {
    return std::strerror(errno);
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
    std::string typeProblem = fileTypeProblem(status.st_mode);
    if (!typeProblem.empty()) {
        file.outcome = ReadOutcome::notAFile;
        file.error = typeProblem;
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
