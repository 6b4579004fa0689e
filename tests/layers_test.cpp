// The folders are layers: a file may include its own folder and the folders below it, never one above.
#include "tests/support/process.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// From the ground up; bench, tools and tests stand on top of everything.
const std::vector<std::string> layerOrder{"platform", "sound", "gl", "scene", "physics", "render",
                                          "game", "app", "demo"};
const std::vector<std::string> topFolders{"bench", "tools", "tests"};

int rankOf(const std::string& folder) {
    auto found = std::find(layerOrder.begin(), layerOrder.end(), folder);
    if (found != layerOrder.end())
        return int(found - layerOrder.begin());
    if (std::find(topFolders.begin(), topFolders.end(), folder) != topFolders.end())
        return int(layerOrder.size());
    return -1;
}

struct ClimbingInclude {
    std::string file;    // relative to the root
    std::string include; // as written
};

// Every quoted include of a layer folder's sources that names a folder above the file's own.
std::vector<ClimbingInclude> climbingIncludes(const fs::path& root) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
    std::vector<ClimbingInclude> found;
    for (const std::string& folder : layerOrder) {
        if (!fs::is_directory(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp")
                continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, match, includeLine))
                    continue;
                int target = rankOf(match[1].str());
                if (target > rankOf(folder))
                    found.push_back({fs::relative(entry.path(), root).string(), line});
            }
        }
    }
    return found;
}

std::string describe(const std::vector<ClimbingInclude>& includes) {
    std::string text;
    for (const ClimbingInclude& climbing : includes)
        text += climbing.file + ": " + climbing.include + "\n";
    return text;
}

TEST(Layers, NoIncludeInTheSourceTreeClimbs) {
    std::vector<ClimbingInclude> climbing = climbingIncludes(VEXALLOR_SOURCE_DIR);
    EXPECT_TRUE(climbing.empty()) << "includes that reach a higher folder:\n" << describe(climbing);
}

TEST(Layers, EveryLayerFolderExists) {
    for (const std::string& folder : layerOrder)
        EXPECT_TRUE(fs::is_directory(fs::path(VEXALLOR_SOURCE_DIR) / folder)) << folder;
}

// A small tree with one include of each kind: the check names exactly the ones that climb.
TEST(Layers, TheCheckNamesTheFileAndTheIncludeThatClimbs) {
    fs::path root = makeTempDir("vexallor-layers");
    std::map<std::string, std::string> files{
        {"platform/clock.h", "#include \"platform/window.h\"\n#include <string>\n"},
        {"scene/mesh.cpp", "#include \"gl/texture.h\"\n#include \"render/frame.h\"\n"},
        {"physics/world.h", "  # include \"scene/mesh.h\"\n"},
        {"game/rules.cpp", "#include \"app/game_loop.h\"\n#include \"tests/support/held_keys.h\"\n"},
        {"demo/play.cpp", "#include \"app/game_loop.h\"\n#include \"platform/platform.h\"\n"},
        {"game/notes.txt", "#include \"demo/play.h\"\n"},
    };
    for (const auto& [path, text] : files) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    std::vector<ClimbingInclude> climbing = climbingIncludes(root);
    std::vector<std::string> described;
    for (const ClimbingInclude& c : climbing)
        described.push_back(c.file + " | " + c.include);
    std::sort(described.begin(), described.end());
    EXPECT_EQ(described, (std::vector<std::string>{
                             "game/rules.cpp | #include \"app/game_loop.h\"",
                             "game/rules.cpp | #include \"tests/support/held_keys.h\"",
                             "scene/mesh.cpp | #include \"render/frame.h\"",
                         }));
    fs::remove_all(root);
}

} // namespace
