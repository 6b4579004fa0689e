// Frame times of the game in a few views and of window-filling single layers, each beside a bare
// clear-and-swap and one lit layer measured in alternating rounds of the same run, so the ratios
// survive a noisy machine. Arguments: [width height [runs]]; two runs by default, to show they agree.
// With --shots DIR first, it only writes each view's picture to DIR, for comparing renders; with
// --rows TEXT first, it measures only the rows whose names contain TEXT (quicker, while working).
#include "gl/window_clear.h"
#include "app/game_loop.h"
#include "demo/command_options.h"
#include "demo/demo_session.h"
#include "render/window_picture.h"
#include "physics/physics_world.h"
#include "platform/platform.h"
#include "render/renderer.h"
#include "gl/gl.h"
#include "app/program_or_exit.h"
#include "gl/shader_program.h"
#include "gl/texture.h"
#include "gl/uniforms.h"
#include "scene/level.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <time.h>
#include <vector>

namespace {

// Frames of a row, its bare floor and the lit layer alternate in short rounds, so a change of
// load on the machine touches all three alike; each round gives a ratio, and the median of those
// ratios is the figure.
constexpr int rounds = 15;
constexpr int framesPerRound = 8;

struct View {
    const char* name;
    glm::vec3 eye;
    glm::vec3 lookAt;
    int riddleWallOfRoom; // its spot light is switched on for the view, or 0
    bool wireframe;
    // For comparison only, the game never does this: with multisample rasterization off the
    // software renderer can reject hidden fragments before shading them.
    bool multisampleOff = false;
};

// One view per room facing its riddle wall, unlit and lit, plus wireframe in room 1.
const std::vector<View> views = {
    {"room 1 unlit", {8, 0.8f, 2}, {8, 1, 7.9f}, 0, false},
    {"room 1 spot light", {8, 0.8f, 2}, {8, 1, 7.9f}, 1, false},
    {"room 1 wireframe", {8, 0.8f, 2}, {8, 1, 7.9f}, 0, true},
    {"room 1 unlit, no MS", {8, 0.8f, 2}, {8, 1, 7.9f}, 0, false, true},
    {"room 1 lit, no MS", {8, 0.8f, 2}, {8, 1, 7.9f}, 1, false, true},
    {"room 2 spot light", {0, 0.8f, 1}, {0, 1, 7.9f}, 2, false},
    {"room 3 spot light", {0, 0.8f, -1}, {0, 1, -7.9f}, 3, false},
    {"room 4 spot light", {-8, 0.8f, -1}, {-8, 1, -7.9f}, 4, false},
    {"room 5 spot light", {-8, 0.8f, 4}, {-11.99f, 1, 4}, 5, false},
    {"room 6 spot light", {-8, 0.8f, 12}, {-4.1f, 1, 12}, 6, false},
};

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double frameMs(const std::function<void()>& frame) {
    auto start = std::chrono::steady_clock::now();
    frame();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The first frame after a switch pays for the switch and is not counted.
double roundMedianMs(const std::function<void()>& frame) {
    frame();
    std::vector<double> times;
    for (int i = 0; i < framesPerRound; ++i)
        times.push_back(frameMs(frame));
    return median(times);
}

struct Spread {
    double median, low, high; // low and high: the second smallest and the second largest
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {median(values), values[1], values[values.size() - 2]};
}

struct RowFigures {
    Spread frameMs, bareMs, litMs, overBare, overLit;
};

// The game the views are drawn from, and the view drawn.
GameProgram* program = nullptr;
FrameView benchView;

void bareFrame() {
    clearWindow();
    glfwPollEvents();
    glfwSwapBuffers(gameWindow());
}

void gameFrame() {
    clearWindow();
    glfwPollEvents();
    program->renderer().renderFrame(benchView);
    glfwSwapBuffers(gameWindow());
}

// Window-filling quads: what any frame that covers the window must pay on top of the bare
// clear-and-swap, with the level's mipmapped wall texture.
LoadedObject* makeScreenQuad() {
    std::vector<glm::vec3> corners = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    std::vector<glm::vec2> uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    std::vector<glm::vec3> normals(6, glm::vec3(0, 0, 1));
    std::vector<unsigned short> indices = {0, 1, 2, 3, 4, 5};
    return new LoadedObject(glm::mat4(1), program->game().level->normalsProgram, indices, corners, uvs, normals);
}

struct Layer {
    const char* name;
    const ShaderProgram* program;
    bool lit;          // the game's lit program, which takes matrices and a light
    GLint minFilter;   // the game's textures are always trilinear; the others are for comparison
    bool multisample;
};

void layerFrame(LoadedObject* quad, const Layer& layer) {
    clearWindow();
    glfwPollEvents();
    if (layer.multisample)
        glEnable(GL_MULTISAMPLE);
    else
        glDisable(GL_MULTISAMPLE);
    program->game().level->emptyWallTexture->bind(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, layer.minFilter);
    layer.program->use();
    setUniform(*layer.program, "colorTexture", 0);
    if (layer.lit) {
        setUniform(*layer.program, "modelMatrix", glm::mat4(1));
        setUniform(*layer.program, "viewMatrix", glm::mat4(1));
        setUniform(*layer.program, "projectionMatrix", glm::mat4(1));
        setUniform(*layer.program, "LightPosition_worldspace", glm::vec3(0, 0, 1));
    }
    quad->draw();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glEnable(GL_MULTISAMPLE);
    glfwSwapBuffers(gameWindow());
}

// One row: its own state (set before each of its rounds) and its frame.
struct Row {
    std::string name;
    std::function<void()> prepare;
    std::function<void()> frame;
};

RowFigures measureRow(const Row& row, const std::function<void()>& litLayerFrame) {
    std::vector<double> frame, bare, lit, overBare, overLit;
    for (int round = 0; round < rounds; ++round) {
        row.prepare();
        bare.push_back(roundMedianMs(bareFrame));
        lit.push_back(roundMedianMs(litLayerFrame));
        row.prepare();
        frame.push_back(roundMedianMs(row.frame));
        overBare.push_back(frame.back() / bare.back());
        overLit.push_back(frame.back() / lit.back());
    }
    return {spreadOf(frame), spreadOf(bare), spreadOf(lit), spreadOf(overBare), spreadOf(overLit)};
}

void printHeader(int run) {
    std::printf("\nrun %d: %d rounds of %d frames, each round: bare clear-and-swap, lit layer, the row\n", run,
                rounds, framesPerRound);
    std::printf("%-24s %9s %9s %9s %9s %15s %9s %15s\n", "row", "frame ms", "bare ms", "lit ms", "x bare",
                "(spread)", "x lit", "(spread)");
}

void printRow(const std::string& name, const RowFigures& f) {
    std::printf("%-24s %9.2f %9.2f %9.2f %9.2f %7.2f-%-7.2f %9.2f %7.2f-%-7.2f\n", name.c_str(),
                f.frameMs.median, f.bareMs.median, f.litMs.median, f.overBare.median, f.overBare.low,
                f.overBare.high, f.overLit.median, f.overLit.low, f.overLit.high);
    std::fflush(stdout);
}

void placeCamera(const View& view) {
    // The camera the player controller would leave: 45 degrees, 4:3 whatever the window.
    benchView = program->game().view();
    benchView.width = program->drawingWidth();
    benchView.height = program->drawingHeight();
    benchView.eye = view.eye;
    benchView.view = glm::lookAt(view.eye, view.lookAt, glm::vec3(0, 1, 0));
    benchView.projection = glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f);
    benchView.toggles.wireframe = view.wireframe;
}

void applyView(const View& view) {
    program->renderer().redrawShadowMapsEveryFrame(false);
    glPolygonMode(GL_FRONT_AND_BACK, view.wireframe ? GL_LINE : GL_FILL);
    if (view.multisampleOff)
        glDisable(GL_MULTISAMPLE);
    else
        glEnable(GL_MULTISAMPLE);
    placeCamera(view);
    benchView.riddleRevealed = {};
    if (view.riddleWallOfRoom != 0)
        benchView.riddleRevealed[std::size_t(view.riddleWallOfRoom - 1)] = true;
}

std::vector<Row> makeRows(LoadedObject* quad, const std::vector<Layer>& layers) {
    std::vector<Row> rows;
    auto restore = [] { applyView(views[0]); };
    for (const Layer& layer : layers)
        rows.push_back({std::string("layer: ") + layer.name, restore, [quad, layer] { layerFrame(quad, layer); }});
    for (const View& view : views)
        rows.push_back({view.name, [&view] { applyView(view); }, gameFrame});
    // Room 1's star turns every step inside both its lights' views, so both maps change every
    // frame: drawn where the star stood and stands, and for comparison drawn whole.
    for (bool whole : {false, true})
        rows.push_back({whole ? "room 1 star turning, maps whole" : "room 1 star turning",
                        [whole] {
                            applyView(views[1]);
                            program->renderer().redrawShadowMapsEveryFrame(whole);
                        },
                        [] {
                            program->game().level->stars[0]->update(1.0 / 60.0);
                            gameFrame();
                        }});
    return rows;
}

// File names of the views: their names with spaces and commas as dashes.
std::string fileNameOf(const char* viewName) {
    std::string name;
    for (const char* c = viewName; *c; ++c)
        if (*c != ',')
            name += *c == ' ' ? '-' : *c;
    return name;
}

int writeViewPictures(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (const View& view : views) {
        applyView(view);
        Picture picture = settledFramePicture(program->renderer(), benchView);
        std::string path = dir + "/" + fileNameOf(view.name) + ".png", error;
        if (!picture || !writePicture(path, picture.get(), error)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string shotsDir, rowFilter;
    int runs = 2;
    WindowRequest request{1280, 768, false};
    CLI::App app{"Times single views of the level and window-filling layers beside a bare clear-and-swap and "
                 "a lit layer.",
                 "frame_bench"};
    CLI::Option* sizeOption = addWindowSize(app, request.width, request.height);
    app.add_option("runs", runs, "how many times every row is measured")->check(CLI::Range(1, 100))->needs(sizeOption);
    app.add_option("--shots", shotsDir, "write each view's picture into DIR instead of timing");
    app.add_option("--rows", rowFilter, "measure only the rows whose names contain TEXT");
    if (int status = parseCommandOptions(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;
    int width = 0, height = 0;
    if (openWindow(request, width, height) != 0)
        return 1;
    std::printf("loading the level...\n");
    std::fflush(stdout);
    std::unique_ptr<Platform> real = makeRealPlatform();
    auto game = std::make_unique<GameProgram>(*real, width, height);
    program = game.get();
    program->game().rules.hud.status = "remaining time in Room1 59";
    if (!shotsDir.empty()) {
        int status = writeViewPictures(shotsDir);
        game.reset();
        closeWindow();
        return status;
    }

    const std::string shaders = std::string(VEXALLOR_BENCH_SOURCE_DIR) + "/bench/shaders/";
    std::unique_ptr<ShaderProgram> textureOnly = buildProgramOrExit(shaders + "floor.vert", shaders + "texture_only.frag");
    std::unique_ptr<ShaderProgram> flatColour = buildProgramOrExit(shaders + "floor.vert", shaders + "flat_colour.frag");
    const std::vector<Layer> layers = {
        {"flat colour", flatColour.get(), false, GL_LINEAR_MIPMAP_LINEAR, true},
        {"texture only", textureOnly.get(), false, GL_LINEAR_MIPMAP_LINEAR, true},
        {"lit, as walls", program->game().level->normalsProgram, true, GL_LINEAR_MIPMAP_LINEAR, true},
        {"bilinear", textureOnly.get(), false, GL_LINEAR, true},
        {"texture, no MS", textureOnly.get(), false, GL_LINEAR_MIPMAP_LINEAR, false},
        {"flat, no MS", flatColour.get(), false, GL_LINEAR_MIPMAP_LINEAR, false},
    };
    LoadedObject* quad = makeScreenQuad();
    const Layer& litLayer = layers[2];
    auto litLayerFrame = [quad, &litLayer] { layerFrame(quad, litLayer); };

    std::printf("\nframe times at %d x %d (4x multisampling hint); ratios are medians of per-round ratios\n",
                width, height);
    std::vector<Row> rows = makeRows(quad, layers);
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const Row& row) { return row.name.find(rowFilter) == std::string::npos; }),
               rows.end());
    std::vector<std::vector<double>> overLitByRun(rows.size());
    for (int run = 1; run <= runs; ++run) {
        printHeader(run);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            RowFigures figures = measureRow(rows[i], litLayerFrame);
            printRow(rows[i].name, figures);
            overLitByRun[i].push_back(figures.overLit.median);
        }
    }
    if (runs > 1) {
        std::printf("\nagreement of the runs on x lit (largest difference from their mean, %%):\n");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<double>& r = overLitByRun[i];
            double mean = 0;
            for (double v : r)
                mean += v / double(r.size());
            double worst = 0;
            for (double v : r)
                worst = std::max(worst, std::abs(v - mean) / mean * 100.0);
            std::printf("%-24s %6.1f %%%s\n", rows[i].name.c_str(), worst, worst > 5.0 ? "  (over 5 %)" : "");
        }
    }
    delete quad;
    game.reset();
    closeWindow();
    return 0;
}
