#include "platform/whole_file.h"
#include "platform/regular_file.h"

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
    // One byte past the bound tells a file that is too large from one that just fits.
    std::string text(maxBytes + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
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
