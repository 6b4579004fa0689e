#include "tests/support/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Reads both pipes until the child ends or the time runs out.
ProcessResult collect(pid_t child, int outFd, int errFd, double timeoutSeconds) {
    ProcessResult result;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    bool outOpen = true, errOpen = true;
    char buffer[65536];
    while (outOpen || errOpen) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            result.timedOut = true;
            break;
        }
        pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
        // Waiting in slices of 100 ms brings a silent child back to the deadline check above.
        int ready = poll(fds, 2, 100);
        if (ready < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            bool& open = i == 0 ? outOpen : errOpen;
            if (!open || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // A closed pipe also wakes the poll; once its remaining data is read, read returns 0
            // and that stream counts as finished.
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0)
                open = false;
            else
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(outFd);
    close(errFd);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

template <typename ChildBody> ProcessResult forkWithPipes(ChildBody childBody, double timeoutSeconds) {
    // fork copies stdio's buffers, so text still waiting in them could come out a second time, in
    // the child's captured output.
    std::fflush(stdout);
    std::fflush(stderr);
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return {};
    pid_t child = fork();
    if (child == 0) {
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        childBody();
        // Reached when childBody returns, as runProcess's does if execv fails. _exit keeps the
        // copy from running the parent's exit handlers.
        _exit(127);
    }
    // While the parent held its own writing ends, the pipes would never reach end of file and
    // collect would wait for the timeout.
    close(outPipe[1]);
    close(errPipe[1]);
    return collect(child, outPipe[0], errPipe[0], timeoutSeconds);
}

} // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, double timeoutSeconds) {
    return forkWithPipes(
        [&] {
            if (chdir(workingDirectory.c_str()) != 0)
                _exit(126);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
        },
        timeoutSeconds);
}

// Present only in a build with LeakSanitizer.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

ProcessResult runInChild(const std::function<int()>& body, double timeoutSeconds) {
    return forkWithPipes(
        [&] {
            int status = body();
            // _exit skips the leak check a normal exit would run: ask for it here.
            if (__lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check() != 0 && status == 0)
                status = 23;
            // _exit does not flush stdio, so output still buffered here would be lost.
            std::fflush(stdout);
            std::fflush(stderr);
            // The parent sees the low eight bits only: 256 would arrive as 0, and -1 as 255.
            _exit(status & 0xff);
        },
        timeoutSeconds);
}

std::string makeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp writes the chosen name over the X's, hence the writable, null-terminated copy. On
    // failure the result is an empty string.
    char* made = mkdtemp(buffer.data());
    return made ? std::string(made) : std::string();
}

std::string copyAssetsToTemp() {
    std::string dir = makeTempDir("vexallor-assets");
    std::filesystem::copy(VEXALLOR_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
    return dir;
}

std::string shellOutput(const std::string& command, int timeoutSeconds) {
    std::string quoted = "'";
    for (char c : command)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    std::string bounded = "timeout -k 2 " + std::to_string(timeoutSeconds) + " sh -c " + quoted + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(bounded.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}
