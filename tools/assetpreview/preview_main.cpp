// vexallor-assetpreview: the level's models, each alone from four sides, and views of the
// furnished level, drawn by the game's renderer in a hidden window and written as PNG files, for
// looking at the assets without playing. Run under Xvfb where there is no display.
// Usage: vexallor-assetpreview <assets directory> <output directory> [--models-only] [model...]
#include "app/game_loop.h"
#include "assetpreview/level_models.h"
#include "assetpreview/level_views.h"
#include "assetpreview/model_picture.h"
#include "assetpreview/model_views.h"
#include "demo/command_options.h"
#include "platform/replaced_file.h"
#include "render/window_picture.h"
#include "platform/platform.h"
#include "scene/level.h"
#include "scene/mesh_import.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

constexpr int badInputStatus = 1;

struct ReadModel {
    LevelModel model;
    ParsedMesh mesh;
};

// What Assimp says ends with a line break or says nothing.
std::string reasonOf(const ParsedMesh& mesh) {
    if (mesh.loaded)
        return "no triangles to draw";
    std::string text = mesh.errorText;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text.empty() ? "not a model Assimp can read" : text;
}

// Every model asked for, or the level's all; false after one line saying what is wrong.
bool readModels(const std::vector<std::string>& paths, std::vector<ReadModel>& read) {
    std::vector<LevelModel> wanted;
    for (const std::string& path : paths) {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) {
            std::cerr << "vexallor-assetpreview: no model file at " << path << " in the assets directory\n";
            return false;
        }
        std::optional<LevelModel> model = findLevelModel(path);
        if (!model) {
            std::cerr << "vexallor-assetpreview: " << path << " is not a model of the level\n";
            return false;
        }
        wanted.push_back(*model);
    }
    if (paths.empty())
        wanted = levelModels();
    for (const LevelModel& model : wanted) {
        ParsedMesh mesh = parseMesh(model.path, model.withTangents);
        if (!mesh.loaded || mesh.indices.empty()) {
            std::cerr << "vexallor-assetpreview: cannot read " << model.path << ": " << reasonOf(mesh)
                      << "\n";
            return false;
        }
        read.push_back({model, std::move(mesh)});
    }
    return true;
}

bool writeOut(const fs::path& path, const Picture& picture) {
    std::string error = "cannot draw " + path.string();
    if (!picture || !writePicture(path.string(), picture.get(), error)) {
        std::cerr << "vexallor-assetpreview: " << error << "\n";
        return false;
    }
    std::cout << path.string() << "\n";
    return true;
}

// Each model where the level's first row of it stands, with that object's texture.
bool writeModelPictures(GameProgram& program, std::vector<ReadModel>& models, const fs::path& out) {
    Level& level = *program.game().level;
    for (ReadModel& read : models) {
        const LoadedObject* placed = level.object(read.model.row);
        LoadedObject object(placed->modelMatrix, placed->attributeProgram, std::move(read.mesh));
        object.setTexture(placed->getTexture());
        std::string name = "model_" + fs::path(read.model.path).stem().string() + ".png";
        if (!writeOut(out / name, modelPicture(program.renderer(), object, *placed)))
            return false;
    }
    return true;
}

bool writeLevelPictures(GameProgram& program, const fs::path& out) {
    for (const LevelPicture& view : levelPictures(program))
        if (!writeOut(out / (view.name + ".png"), view.picture))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string assets, out;
    std::vector<std::string> models;
    bool modelsOnly = false;
    CLI::App app{
        "Draws the level's models, each alone from four sides, and views of the furnished level with "
        "the game's renderer, and writes them as PNG files.",
        "vexallor-assetpreview"};
    app.add_option("assets", assets, "the assets directory")->required()->check(CLI::ExistingDirectory);
    app.add_option("out", out, "where the pictures go; made when missing")->required();
    app.add_option("models", models,
                   "only these models of the level, named as in the assets directory (objects/star.obj)");
    app.add_flag("--models-only", modelsOnly, "leave out the views of the level");
    if (int status = parseCommandOptions(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;

    std::string error;
    if (!directoryTakesFiles(out, error)) {
        std::cerr << "vexallor-assetpreview: " << error << "\n";
        return badInputStatus;
    }
    fs::path outDir = fs::absolute(out);
    // The game reads its files from inside the assets directory, and so do the models asked for.
    std::error_code unreachable;
    fs::current_path(assets, unreachable);
    if (unreachable) {
        std::cerr << "vexallor-assetpreview: cannot enter " << assets << ": " << unreachable.message()
                  << "\n";
        return badInputStatus;
    }
    std::vector<ReadModel> read;
    if (!readModels(models, read))
        return badInputStatus;

    int width = 0, height = 0;
    if (openWindow(WindowRequest{levelViewWidth, levelViewHeight, false}, width, height, false) != 0)
        return badInputStatus;
    bool written = false;
    {
        std::unique_ptr<Platform> real = makeRealPlatform();
        GameProgram program(*real, width, height);
        written =
            writeModelPictures(program, read, outDir) && (modelsOnly || writeLevelPictures(program, outDir));
    }
    closeWindow();
    return written ? 0 : badInputStatus;
}
