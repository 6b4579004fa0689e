// Where the player's settings and best times live, from the environment given.
#include "app/user_files.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Checks how the paths of the settings and best-times files are derived from environment
// variables. A table pairs small made-up environments with both expected paths, so these cases
// don't depend on the machine's own HOME. A second test checks the lookup that reads the real
// process environment.
EnvironmentLookup environmentOf(std::map<std::string, std::string> variables) {
    // The map is captured by value because the returned lookup outlives the parameter.
    return [variables](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        // A missing name gives nullopt but a variable set to "" comes back as an empty string, so
        // the path functions themselves must treat empty as unset.
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
}

TEST(UserFiles, FollowTheBaseDirectoryRules) {
    using Variables = std::map<std::string, std::string>;
    struct Case {
        Variables variables;
        // nullopt means no path can be formed: with only XDG_CONFIG_HOME=/cfg, settings resolve
        // but best times have no base.
        std::optional<std::string> settings, bestTimes;
    };
    const Case cases[] = {
        {{{"HOME", "/home/ada"}},
         "/home/ada/.config/vexallor/settings.toml",
         "/home/ada/.local/share/vexallor/best-times.toml"},
        {{{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}},
         "/cfg/vexallor/settings.toml",
         "/data/vexallor/best-times.toml"},
        // Empty or relative values are ignored, as if unset.
        {{{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "data"}},
         "/home/ada/.config/vexallor/settings.toml",
         "/home/ada/.local/share/vexallor/best-times.toml"},
        {{{"XDG_CONFIG_HOME", "/cfg"}}, "/cfg/vexallor/settings.toml", std::nullopt},
        {{}, std::nullopt, std::nullopt},
        {{{"HOME", "relative"}}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EnvironmentLookup environment = environmentOf(c.variables);
        EXPECT_EQ(settingsFilePath(environment), c.settings) << c.variables.size();
        EXPECT_EQ(bestTimesFilePath(environment), c.bestTimes) << c.variables.size();
    }
}

TEST(UserFiles, TheProcessEnvironmentIsRead) {
    setenv("VEXALLOR_USER_FILES_TEST", "/somewhere", 1);
    // Removes any inherited value, which would break the nullopt check below.
    unsetenv("VEXALLOR_USER_FILES_UNSET");
    EnvironmentLookup environment = processEnvironment();
    EXPECT_EQ(environment("VEXALLOR_USER_FILES_TEST"), "/somewhere");
    EXPECT_EQ(environment("VEXALLOR_USER_FILES_UNSET"), std::nullopt);
}

} // namespace
