// The folders are layers: a file may include its own folder and the folders below it, never one above.
// Below the program, state is owned by values and passed along, never parked at file scope or in a
// function-local static; the libraries' symbols show it.
#include "tests/support/process.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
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

// Storage in a layer's library that code may change: what it holds is parked at file scope,
// shared by every value of the program, where it should be owned by one of them.
struct MutableSymbol {
    std::string object;  // the member of the library, as "source.cpp.o"
    std::string name;    // demangled: "count", "(anonymous namespace)::window", "f()::calls"
    std::string section; // ".bss", ".data", ...
};

// The fields of one line of `nm --format=sysv`: name|value|class|type|size|line|section. A
// demangled name may hold a '|' (operator|), so the fields are counted from the right.
bool readSymbolLine(const std::string& line, std::string& name, std::string& section) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
        fields.push_back(line.substr(from, bar - from));
    fields.push_back(line.substr(from));
    if (fields.size() < 7)
        return false;
    auto trimmed = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    name.clear();
    for (std::size_t k = 0; k + 6 < fields.size(); ++k)
        name += (k ? "|" : "") + fields[k];
    name = trimmed(name);
    section = trimmed(fields.back());
    return true;
}

// Every data symbol the library defines, with its section; the object each lies in from nm's
// "Symbols from lib.a[object]:" lines.
std::vector<MutableSymbol> definedDataSymbols(const std::string& library) {
    ProcessResult listed = runProcess(VEXALLOR_NM, {"-C", "--format=sysv", "--defined-only", library}, ".");
    EXPECT_EQ(listed.exitStatus, 0) << library << ": " << listed.err;
    static const std::regex objectLine(R"(^Symbols from .*\[(.*)\]:$)");
    std::vector<MutableSymbol> symbols;
    std::istringstream lines(listed.out);
    std::string line, object, name, section;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, match, objectLine))
            object = match[1].str();
        else if (readSymbolLine(line, name, section) && name != "Name")
            symbols.push_back({object, name, section});
    }
    return symbols;
}

// Storage written while the program runs: zero-filled, initialised or thread-local data, but
// not what is read-only once relocated (.data.rel.ro: constant tables holding pointers,
// typeinfo).
bool isWritable(const std::string& section) {
    static const std::regex writable(R"(^(\.(bss|data|tbss|tdata|lbss|ldata)(\..*)?|\*COM\*)$)");
    static const std::regex relocatedReadOnly(R"(^\.data\.rel\.ro(\..*)?$)");
    return std::regex_match(section, writable) && !std::regex_match(section, relocatedReadOnly);
}

// Not ours: the standard library's, Bullet's inline functions' statics, and what the compiler
// and its sanitizers add (names of the implementation start with "__" or '.').
bool isOurs(std::string name) {
    const std::string guard = "guard variable for ";
    if (name.compare(0, guard.size(), guard) == 0)
        name = name.substr(guard.size());
    static const std::regex foreign(R"(^(std::|__gnu_cxx::|__|\.|DW\.ref\.|bt[A-Z]))");
    return !std::regex_search(name, foreign);
}

// GLFW's callbacks take no pointer of ours, so the real platform's window-moved, scroll and key
// callbacks can only leave their news in a flag of that file. Signal handlers and atexit take none either: the list
// of temporary files they remove on the way out is the other one.
bool isTheNamedException(const std::string& layer, const MutableSymbol& symbol) {
    return layer == "platform" &&
           ((symbol.object == "real_platform.cpp.o" && (symbol.name == "(anonymous namespace)::windowMoved" ||
                                                         symbol.name == "(anonymous namespace)::wheelTurned" ||
                                                         symbol.name == "(anonymous namespace)::keysPressed")) ||
            symbol.object == "temporary_files.cpp.o");
}

// The mutable storage of ours that the library of `layer` holds, but for the named exception.
std::vector<MutableSymbol> parkedState(const std::string& layer, const std::string& library) {
    std::vector<MutableSymbol> found;
    for (const MutableSymbol& symbol : definedDataSymbols(library))
        if (isWritable(symbol.section) && isOurs(symbol.name) && !isTheNamedException(layer, symbol))
            found.push_back(symbol);
    return found;
}

std::string describe(const std::string& layer, const std::vector<MutableSymbol>& symbols) {
    std::string text;
    for (const MutableSymbol& symbol : symbols)
        text += "  " + layer + "/" + symbol.object + ": " + symbol.name + " (" + symbol.section + ")\n";
    return text;
}

struct LayerLibrary {
    std::string layer, path;
};

// From the build: "platform=/path/libvexallor_platform.a,sound=...".
std::vector<LayerLibrary> layerLibraries() {
    std::vector<LayerLibrary> libraries;
    std::istringstream entries(VEXALLOR_LAYER_LIBRARIES);
    for (std::string entry; std::getline(entries, entry, ',');) {
        std::size_t equals = entry.find('=');
        libraries.push_back({entry.substr(0, equals), entry.substr(equals + 1)});
    }
    return libraries;
}

void PrintTo(const LayerLibrary& library, std::ostream* out) {
    *out << library.layer << " (" << library.path << ")";
}

class OwnedState : public ::testing::TestWithParam<LayerLibrary> {};

TEST_P(OwnedState, TheLayersLibraryHoldsNoMutableStorage) {
    const LayerLibrary& library = GetParam();
    ASSERT_TRUE(fs::exists(library.path)) << library.path;
    std::vector<MutableSymbol> parked = parkedState(library.layer, library.path);
    EXPECT_TRUE(parked.empty()) << "mutable state at file scope or in function-local statics of "
                                << library.layer << "/:\n"
                                << describe(library.layer, parked);
}

INSTANTIATE_TEST_SUITE_P(Layers, OwnedState, ::testing::ValuesIn(layerLibraries()),
                         [](const ::testing::TestParamInfo<LayerLibrary>& info) { return info.param.layer; });

TEST(Layers, TheLayerListNamesEveryLayerBelowTheProgram) {
    std::vector<std::string> listed;
    for (const LayerLibrary& library : layerLibraries())
        listed.push_back(library.layer);
    EXPECT_EQ(listed, std::vector<std::string>(layerOrder.begin(),
                                               std::find(layerOrder.begin(), layerOrder.end(), "app")));
}

// The fixture library holds a mutable global, a function-local static, one built at run time with
// its guard and a flag named as the exception but outside the real platform: each is named, and
// none of the constants beside them.
TEST(Layers, TheStateCheckNamesEveryMutableSymbolOfALibrary) {
    std::vector<std::string> named;
    for (const MutableSymbol& symbol : parkedState("platform", VEXALLOR_PARKED_STATE_FIXTURE))
        named.push_back(symbol.name);
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::string>{
                         "(anonymous namespace)::windowMoved", "framesDrawn", "greetingLength()::text",
                         "guard variable for greetingLength()::text", "nextFrame()::frame"}));
    // The constants are in the listing, so passing over them means something.
    std::vector<std::string> listed;
    for (const MutableSymbol& symbol : definedDataSymbols(VEXALLOR_PARKED_STATE_FIXTURE))
        listed.push_back(symbol.name);
    for (const char* constant : {"partName", "rowSizes"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), constant), listed.end()) << constant;
}

// The one exception is the real platform's flag, and it is there to be excepted.
TEST(Layers, TheRealPlatformsWindowFlagIsTheOneException) {
    std::vector<LayerLibrary> libraries = layerLibraries();
    ASSERT_FALSE(libraries.empty());
    ASSERT_EQ(libraries.front().layer, "platform");
    bool flagFound = false;
    for (const MutableSymbol& symbol : definedDataSymbols(libraries.front().path))
        flagFound = flagFound || (isTheNamedException("platform", symbol) && isWritable(symbol.section));
    EXPECT_TRUE(flagFound) << "real_platform.cpp.o holds no windowMoved: the exception can go";
    for (const MutableSymbol& symbol : parkedState("platform", libraries.front().path))
        EXPECT_NE(symbol.name, "(anonymous namespace)::windowMoved") << symbol.object;
}

} // namespace
