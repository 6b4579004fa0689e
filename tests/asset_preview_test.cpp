// The asset preview draws the level's models with the game's renderer: its picture of a model is
// the game's own render of that object, from the same four sides, laid side by side. Bad input
// ends it with one line saying what is wrong.
#include "app/game_loop.h"
#include "assetpreview/model_views.h"
#include "render/window_picture.h"
#include "gl/window_clear.h"
#include "platform/platform.h"
#include "render/renderer.h"
#include "scene/level.h"
#include "tests/support/process.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct PreviewedModel {
    const char* path;    // asked for
    const char* picture; // written
    std::function<LoadedObject*(Level&)> inGame; // the game's object the level places first
};

const std::vector<PreviewedModel> previewed = {
    {"objects/star.obj", "model_star.png", [](Level& level) { return level.stars[0]; }},
    {"objects/ball.obj", "model_ball.png", [](Level& level) { return level.ball; }},
    {"objects/tree4.obj", "model_tree4.png", [](Level& level) { return level.tree; }}, // normal-mapped
};

Picture loadPng(const std::string& path) {
    return Picture(FreeImage_Load(FIF_PNG, path.c_str(), 0));
}

// View k of a preview picture, as a picture of its own.
Picture viewOf(FIBITMAP* strip, int k) {
    return Picture(FreeImage_Copy(strip, k * modelViewSize, 0, (k + 1) * modelViewSize, modelViewSize));
}

// Pixels where some channel differs by more than `tolerance`.
int differingPixels(FIBITMAP* a, FIBITMAP* b, int tolerance) {
    int count = 0;
    for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y) {
        const BYTE* rowA = FreeImage_GetScanLine(a, int(y));
        const BYTE* rowB = FreeImage_GetScanLine(b, int(y));
        for (unsigned x = 0; x < FreeImage_GetWidth(a); ++x) {
            bool differs = false;
            for (int c = 0; c < 3; ++c)
                differs = differs || std::abs(int(rowA[3 * x + c]) - int(rowB[3 * x + c])) > tolerance;
            count += differs;
        }
    }
    return count;
}

// Pixels not of the background, which the corner shows.
int drawnPixels(FIBITMAP* view) {
    RGBQUAD background, pixel;
    FreeImage_GetPixelColor(view, 0, 0, &background);
    int count = 0;
    for (unsigned y = 0; y < FreeImage_GetHeight(view); ++y)
        for (unsigned x = 0; x < FreeImage_GetWidth(view); ++x) {
            FreeImage_GetPixelColor(view, x, y, &pixel);
            count += pixel.rgbRed != background.rgbRed || pixel.rgbGreen != background.rgbGreen ||
                     pixel.rgbBlue != background.rgbBlue;
        }
    return count;
}

ProcessResult runPreview(const std::vector<std::string>& arguments) {
    return runProcess(VEXALLOR_ASSETPREVIEW_BINARY, arguments, VEXALLOR_ASSETS_DIR, 300);
}

TEST(AssetPreview, DrawsEachModelAsTheGamesRendererDrawsIt) {
    std::string out = makeTempDir("vexallor-preview");
    std::vector<std::string> arguments = {VEXALLOR_ASSETS_DIR, out, "--models-only"};
    for (const PreviewedModel& model : previewed)
        arguments.push_back(model.path);
    ProcessResult preview = runPreview(arguments);
    ASSERT_EQ(preview.exitStatus, 0) << preview.err;

    int width = 0, height = 0;
    ASSERT_EQ(openWindow(WindowRequest{1024, 640, false}, width, height, false), 0);
    {
        std::unique_ptr<Platform> real = makeRealPlatform();
        GameProgram program(*real, width, height);
        for (const PreviewedModel& model : previewed) {
            SCOPED_TRACE(model.path);
            Picture strip = loadPng(out + "/" + model.picture);
            ASSERT_TRUE(strip);
            ASSERT_EQ(FreeImage_GetWidth(strip.get()), unsigned(modelViewCount * modelViewSize));
            ASSERT_EQ(FreeImage_GetHeight(strip.get()), unsigned(modelViewSize));
            LoadedObject* object = model.inGame(*program.game().level);
            auto views = modelViews(placedBounds(object->positions, object->modelMatrix));
            for (int k = 0; k < modelViewCount; ++k) {
                SCOPED_TRACE("view " + std::to_string(k));
                clearWindow();
                program.renderer().renderObject(views[std::size_t(k)], *object, *object);
                Picture game = readWindowPicture(modelViewSize, modelViewSize);
                Picture shown = viewOf(strip.get(), k);
                // The model fills a good part of its square, and it is the game's picture of it.
                EXPECT_GT(drawnPixels(shown.get()), modelViewSize * modelViewSize / 20);
                EXPECT_EQ(differingPixels(shown.get(), game.get(), 2), 0);
            }
        }
    }
    closeWindow();
    fs::remove_all(out);
}

struct BadInput {
    const char* name;
    std::vector<std::string> arguments; // ASSETS and OUT stand for a copy of the assets and a new directory
    int status;
    const char* message; // the first line of standard error contains it
};

const std::vector<BadInput> badInputs = {
    {"missing model", {"ASSETS", "OUT", "objects/nothing.obj"}, 1,
     "vexallor-assetpreview: no model file at objects/nothing.obj in the assets directory"},
    {"directory for a model", {"ASSETS", "OUT", "objects"}, 1, "no model file at objects"},
    {"unreadable model", {"ASSETS", "OUT", "objects/star.obj"}, 1,
     "vexallor-assetpreview: cannot read objects/star.obj: "},
    {"model without triangles", {"ASSETS", "OUT", "objects/ball.obj"}, 1,
     "vexallor-assetpreview: cannot read objects/ball.obj: no triangles to draw"},
    {"model outside the level", {"ASSETS", "OUT", "objects/extra.obj"}, 1,
     "vexallor-assetpreview: objects/extra.obj is not a model of the level"},
    {"no assets directory", {"/nonexistent/assets", "OUT"}, 2, "assets: Directory does not exist"},
    {"output through a file", {"ASSETS", "/dev/null/preview"}, 1, "cannot write into /dev/null/preview"},
    {"no output directory", {"ASSETS"}, 2, "out is required"},
    {"unknown option", {"ASSETS", "OUT", "--colour"}, 2, "--colour"},
    {"flag with a value it cannot take", {"ASSETS", "OUT", "--models-only=maybe"}, 2, "--models-only = maybe"},
};

TEST(AssetPreview, BadInputEndsWithOneLineAndAStatus) {
    // A copy of the assets with the star broken, the ball without faces and a model the level
    // does not place.
    std::string assets = copyAssetsToTemp();
    fs::copy_file(assets + "/objects/ball.obj", assets + "/objects/extra.obj");
    std::ofstream(assets + "/objects/star.obj") << "v 1 2\nf 7 8 9\nnot a model at all\n";
    std::ofstream(assets + "/objects/ball.obj") << "v 0 0 0\nv 1 0 0\n";
    for (const BadInput& input : badInputs) {
        SCOPED_TRACE(input.name);
        std::string out = makeTempDir("vexallor-preview");
        std::vector<std::string> arguments;
        for (const std::string& argument : input.arguments)
            arguments.push_back(argument == "ASSETS" ? assets : argument == "OUT" ? out : argument);
        ProcessResult preview = runPreview(arguments);
        EXPECT_EQ(preview.signal, 0);
        EXPECT_EQ(preview.exitStatus, input.status) << preview.err;
        std::string firstLine = preview.err.substr(0, preview.err.find('\n'));
        EXPECT_NE(firstLine.find(input.message), std::string::npos) << preview.err;
        if (input.status == 1) { // the options' own errors add a line pointing at --help
            EXPECT_EQ(std::count(preview.err.begin(), preview.err.end(), '\n'), 1) << preview.err;
        }
        EXPECT_TRUE(fs::is_empty(out));
        fs::remove_all(out);
    }
    fs::remove_all(assets);
}

} // namespace
