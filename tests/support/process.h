#pragma once
// Running a program (normally the real game binary) and collecting what it prints.
#include <string>
#include <vector>

struct ProcessResult {
    int exitStatus = -1; // 0..255, or -1 when it did not exit normally
    int signal = 0;      // the signal that ended it, if any
    std::string out;     // standard output
    std::string err;     // standard error
    bool timedOut = false;
};

// Runs `program` with `arguments` in `workingDirectory`, standard input from /dev/null,
// killed after `timeoutSeconds`.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, double timeoutSeconds = 120);

// Runs `body` in a forked child, for what needs a process of its own (an exit status, a crash);
// the child's exit status is body's result. Output is captured as above.
#include <functional>
ProcessResult runInChild(const std::function<int()>& body, double timeoutSeconds = 600);

// Runs a shell command, killed after `timeoutSeconds` with all it started in the foreground, and
// returns its standard output without trailing blanks; standard error is dropped.
std::string shellOutput(const std::string& command, int timeoutSeconds = 20);

// A fresh temporary directory (removed by the caller if it likes).
std::string makeTempDir(const std::string& prefix = "vexallor");
// Copies the asset tree into a new temporary directory, for tests that break files.
std::string copyAssetsToTemp();
