// The folders are layers: a file may include its own folder and the folders below it, never one above.
// Above the platform, state is passed along, never parked in a variable every file can reach.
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

// Writes each file of a small source tree under `root`.
void writeTree(const fs::path& root, const std::map<std::string, std::string>& files) {
    for (const auto& [path, text] : files) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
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
    writeTree(root, files);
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

// The layers whose headers may declare no mutable variable `extern`: their state is owned by
// values that are passed along. The platform keeps its one instance.
const std::vector<std::string> statelessLayers{"scene", "physics", "render", "game"};

struct ExternVariable {
    std::string file;        // relative to the root
    std::string declaration; // as written, on one line
};

// Whether the declared object itself is const: `const int`, `const char* const`, but not
// `const char*` (a pointer that may be re-pointed).
bool declaresConstant(const std::string& written) {
    static const std::regex word(R"(\bconst(expr)?\b)");
    // Template arguments say nothing of the object itself: `const std::vector<Row*>` is const.
    std::string declaration;
    int depth = 0;
    for (char c : written) {
        depth += c == '<';
        if (depth == 0)
            declaration += c;
        depth -= c == '>' && depth > 0;
    }
    std::size_t lastIndirection = declaration.find_last_of("*&");
    if (lastIndirection == std::string::npos)
        return std::regex_search(declaration, word);
    std::string afterIt = declaration.substr(lastIndirection + 1);
    return std::regex_search(afterIt, word);
}

// Every `extern` variable declared in the headers of the stateless layers that is not a constant.
// Functions, `extern "C"` blocks and `extern template` are not variables.
std::vector<ExternVariable> mutableExterns(const fs::path& root) {
    static const std::regex externStart(R"(^\s*extern\s+(?!"|template\b))");
    std::vector<ExternVariable> found;
    for (const std::string& folder : statelessLayers) {
        if (!fs::is_directory(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, externStart))
                    continue;
                std::string declaration = line;
                while (declaration.find(';') == std::string::npos && std::getline(in, line))
                    declaration += " " + line;
                std::string beforeEnd = declaration.substr(0, declaration.find(';'));
                // A function, unless the parenthesis only opens after `=` or `{` (an initialiser).
                std::size_t paren = beforeEnd.find('(');
                if (paren != std::string::npos && paren < beforeEnd.find_first_of("={"))
                    continue;
                if (!declaresConstant(beforeEnd.substr(0, beforeEnd.find_first_of("=["))))
                    found.push_back({fs::relative(entry.path(), root).string(), declaration});
            }
        }
    }
    return found;
}

TEST(Layers, NoMutableVariableAboveThePlatformIsDeclaredExtern) {
    std::vector<ExternVariable> found = mutableExterns(VEXALLOR_SOURCE_DIR);
    std::string text;
    for (const ExternVariable& variable : found)
        text += variable.file + ": " + variable.declaration + "\n";
    EXPECT_TRUE(found.empty()) << "mutable state reachable from every file:\n" << text;
}

// A small tree with constants, functions and mutable variables: only the mutable ones in the
// stateless layers' headers are named.
TEST(Layers, TheExternCheckNamesOnlyMutableVariables) {
    fs::path root = makeTempDir("vexallor-externs");
    std::map<std::string, std::string> files{
        {"scene/table.h", "extern const std::vector<Row*> table;\nextern const char* const partName;\n"
                          "extern int objectCount;\n"},
        {"scene/names.h", "extern const char* lastName;\nextern std::vector<Row*>\n    rows;\n"},
        {"physics/world.h", "extern PhysicsWorld* physicsWorld;\nextern \"C\" int hook();\n"
                            "extern void stepWorld(float dt);\n"},
        {"render/frame.h", "  extern glm::mat4 lightMatrix ;\nextern constexpr float scale;\n"},
        {"game/rules.h", "extern bool gameOver;\nextern template class std::vector<int>;\n"},
        {"game/rules.cpp", "extern bool hiddenInASource;\n"},
        {"platform/window.h", "extern GLFWwindow* window;\n"},
        {"app/state.h", "extern int frames;\n"},
    };
    writeTree(root, files);
    std::vector<std::string> described;
    for (const ExternVariable& variable : mutableExterns(root))
        described.push_back(variable.file + " | " + variable.declaration);
    std::sort(described.begin(), described.end());
    EXPECT_EQ(described, (std::vector<std::string>{
                             "game/rules.h | extern bool gameOver;",
                             "physics/world.h | extern PhysicsWorld* physicsWorld;",
                             "render/frame.h |   extern glm::mat4 lightMatrix ;",
                             "scene/names.h | extern const char* lastName;",
                             "scene/names.h | extern std::vector<Row*>     rows;",
                             "scene/table.h | extern int objectCount;",
                         }));
    fs::remove_all(root);
}

} // namespace
