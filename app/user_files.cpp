#include "app/user_files.h"
#include "platform/whole_file.h"

#include <sstream>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// The base directory rules ignore a variable that is empty or not an absolute path.
std::optional<std::string> absoluteDirectory(const EnvironmentLookup& environment, const std::string& name) {
    std::optional<std::string> value = environment(name);
    if (!value || value->empty() || value->front() != '/')
        return std::nullopt;
    return value;
}

std::optional<std::string> userFilePath(const EnvironmentLookup& environment, const std::string& variable,
                                        const std::string& fallbackUnderHome, const std::string& fileName) {
    std::optional<std::string> base = absoluteDirectory(environment, variable);
    // A relative XDG_CONFIG_HOME such as conf counts as unset: with HOME=/home/p the settings path
    // becomes /home/p/.config/vexallor/settings.toml.
    if (!base) {
        std::optional<std::string> home = absoluteDirectory(environment, "HOME");
        if (!home)
            return std::nullopt;
        base = *home + "/" + fallbackUnderHome;
    }
    return *base + "/vexallor/" + fileName;
}

} // namespace

namespace {

// XDG_PICTURES_DIR="$HOME/Pictures" as xdg-user-dirs writes it: quoted, $HOME the one variable.
std::optional<std::string> pictureLineOf(const std::string& text, const std::optional<std::string>& home) {
    std::istringstream lines(text);
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            if (!home)
                return std::nullopt;
            value = *home + value.substr(5);
        }
        if (value.empty() || value.front() != '/')
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> picturesDirectory(const EnvironmentLookup& environment) {
    if (std::optional<std::string> named = absoluteDirectory(environment, "XDG_PICTURES_DIR"))
        return named;
    std::optional<std::string> home = absoluteDirectory(environment, "HOME");
    std::optional<std::string> config = absoluteDirectory(environment, "XDG_CONFIG_HOME");
    if (!config && home)
        config = *home + "/.config";
    if (config) {
        WholeFile dirs = readWholeFile(*config + "/user-dirs.dirs", 64 << 10);
        if (dirs.outcome == ReadOutcome::read)
            if (std::optional<std::string> named = pictureLineOf(dirs.text, home))
                return named;
    }
    if (!home)
        return std::nullopt;
    return *home + "/Pictures";
}

EnvironmentLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value)
            return std::nullopt;
        return std::string(value);
    };
}

std::optional<std::string> settingsFilePath(const EnvironmentLookup& environment) {
    return userFilePath(environment, "XDG_CONFIG_HOME", ".config", "settings.toml");
}

std::optional<std::string> bestTimesFilePath(const EnvironmentLookup& environment) {
    return userFilePath(environment, "XDG_DATA_HOME", ".local/share", "best-times.toml");
}

std::string createDirectoriesFor(const std::string& filePath) {
    // Starts past the root slash and ends at the last one: /a/b/f creates /a, then /a/b, and
    // leaves f alone.
    std::size_t slash = filePath.find('/', 1);
    while (slash != std::string::npos) {
        std::string directory = filePath.substr(0, slash);
        // Parents come first because mkdir makes one level at a time; a directory already there
        // counts as made and keeps its mode.
        if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create " + directory + ": " + std::strerror(errno);
        slash = filePath.find('/', slash + 1);
    }
    return {};
}
