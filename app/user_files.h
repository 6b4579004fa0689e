#pragma once
// Where the player's own files live, after the XDG base directory rules. The environment is
// passed in, so tests and demos name a directory of their own and never touch the player's files.
#include <functional>
#include <optional>
#include <string>

// A variable's value, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment (std::getenv).
EnvironmentLookup processEnvironment();

// $XDG_CONFIG_HOME/vexallor/settings.toml, else $HOME/.config/vexallor/settings.toml; nothing
// when neither gives an absolute directory.
std::optional<std::string> settingsFilePath(const EnvironmentLookup& environment);

// $XDG_DATA_HOME/vexallor/best-times.toml, else $HOME/.local/share/vexallor/best-times.toml;
// nothing when neither gives an absolute directory.
std::optional<std::string> bestTimesFilePath(const EnvironmentLookup& environment);

// Where pictures go: $XDG_PICTURES_DIR, else the one xdg-user-dirs names in user-dirs.dirs
// ($XDG_CONFIG_HOME, else ~/.config), else ~/Pictures; nothing when no absolute directory is named.
std::optional<std::string> picturesDirectory(const EnvironmentLookup& environment);

// Makes the missing directories above `filePath`, each for the player alone (mode 0700, as the
// base directory rules ask). Empty on success, otherwise what failed.
std::string createDirectoriesFor(const std::string& filePath);
