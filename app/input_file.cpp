#include "app/input_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads what is there now, else waits for a writer that is still to write (a FIFO's).
ssize_t readOrWait(int fd, char* into, std::size_t size) {
    for (;;) {
        ssize_t got = read(fd, into, size);
        if (got >= 0 || (errno != EINTR && errno != EAGAIN))
            return got;
        if (errno == EAGAIN) {
            pollfd waiting{fd, POLLIN, 0};
            poll(&waiting, 1, -1);
        }
    }
}

} // namespace

bool readInputFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
    // Opened without waiting for a writer: a FIFO nobody writes to is named, never waited on.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot open it (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        error = path + ": is a directory";
        close(fd);
        return false;
    }
    text.clear();
    char chunk[65536];
    ssize_t got = 0;
    while ((got = readOrWait(fd, chunk, sizeof chunk)) > 0) {
        text.append(chunk, std::size_t(got));
        if (text.size() > maxBytes) {
            error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
            close(fd);
            return false;
        }
    }
    close(fd);
    if (got < 0) {
        error = path + ": cannot read it (" + std::strerror(errno) + ")";
        return false;
    }
    if (text.empty() && S_ISFIFO(status.st_mode)) {
        error = path + ": a FIFO that no program writes to";
        return false;
    }
    return true;
}

std::string withoutByteOrderMark(const std::string& text) {
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
}
