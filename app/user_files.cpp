/*
 * Works out the paths of the player's files from an environment lookup, and separately creates the
 * directories above a path. Both path functions share one rule and touch no disk, so getting a
 * path says nothing about whether its directory exists.
 */
#include "app/user_files.h"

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
