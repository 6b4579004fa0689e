#include "demo/installed_data_dir.h"

namespace fs = std::filesystem;

fs::path installedDataDir(const fs::path& program, const fs::path& dataFromBin) {
    if (program.empty())
        return {};
    fs::path dir = (program.parent_path() / dataFromBin).lexically_normal();
    std::error_code error;
    if (!fs::is_directory(dir / "Shaders", error))
        return {};
    return dir;
}

fs::path runningProgram() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}
