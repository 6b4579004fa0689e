// How large each texture is drawn: plays a script (the walkthrough by default) and, every N frames
// of the game, draws the frame again with one texture's finest levels barred (its smallest
// level of detail raised) and compares the pictures. A level that never changes a pixel is never
// sampled: the texture is never drawn larger than the level below it, and a texture whose file
// is made no larger looks the same.
//
//   cd assets && xvfb-run -a -s "-screen 0 1920x1080x24" ../build/bench/texture_use_bench
//       [script] [--size W H] [--every N]
#include "app/game_loop.h"
#include "demo/command_options.h"
#include "demo/demo_script.h"
#include "demo/demo_session.h"
#include "gl/gl.h"
#include "gl/texture.h"
#include "gl/window_clear.h"
#include "platform/scripted_platform.h"
#include "scene/level.h"
#include "scene/level_table.h"
#include "scene/resource_tables.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Watched {
    std::string path;
    Texture* texture = nullptr;
    int side = 0;       // of its largest level
    int levels = 0;     // in its chain
    int unsampled = -1; // finest levels never sampled so far (-1: not drawn yet)
};

std::vector<Watched> watchedTextures(Level& level) {
    std::vector<Watched> watched;
    for (const TextureRow& row : textureTable)
        watched.push_back({row.path, *textureSlot(level, row)});
    for (const LevelRow& row : levelTable)
        if (row.ownTexture)
            if (LoadedObject** slot = namedSlot(level, row.name); slot && *slot)
                watched.push_back({row.ownTexture, (*slot)->getTexture()});
    for (Watched& w : watched) {
        w.side = w.texture ? std::max(w.texture->width, w.texture->height) : 0;
        int side = w.side;
        while (side > 0) {
            ++w.levels;
            side /= 2;
        }
        w.unsampled = w.levels - 1;
    }
    return watched;
}

void barFinestLevels(const Texture& texture, int count) {
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, count > 0 ? float(count) : -1000.0f);
}

std::vector<unsigned char> drawAndRead(GameProgram& program) {
    int width = program.drawingWidth(), height = program.drawingHeight();
    clearWindow();
    program.drawFrame();
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Lowers each texture's count of unsampled levels until barring them leaves this frame as it is.
void measureFrame(GameProgram& program, std::vector<Watched>& watched) {
    std::vector<unsigned char> reference = drawAndRead(program);
    for (Watched& w : watched) {
        if (!w.texture)
            continue;
        while (w.unsampled > 0) {
            barFinestLevels(*w.texture, w.unsampled);
            bool same = drawAndRead(program) == reference;
            barFinestLevels(*w.texture, 0);
            if (same)
                break;
            --w.unsampled;
        }
    }
    clearWindow();
    program.drawFrame();
}

// The script's frames, or nothing once its problem is written out.
std::optional<std::vector<ScriptedFrame>> scriptFrames(const std::string& path) {
    std::vector<ScriptedFrame> frames;
    std::string error;
    if (readDemoScript(path, frames, error))
        return frames;
    std::fprintf(stderr, "%s\n", error.c_str());
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    std::string script = std::string(VEXALLOR_BENCH_SOURCE_DIR) + "/demos/walkthrough.vxs";
    std::vector<int> size{1280, 768};
    std::size_t every = 20;
    CLI::App app{"Plays a script and reports, per texture, the finest mipmap levels no frame samples: the "
                 "largest size the texture is drawn at.",
                 "texture_use_bench"};
    app.add_option("script", script, "the script to play")->check(CLI::ExistingFile);
    app.add_option("--size", size, "window size")->expected(2)->check(CLI::Range(1, 16384));
    app.add_option("--every", every, "measure every N frames of the game")
        ->check(CLI::Range(std::size_t(1), std::size_t(100000)));
    if (int status = parseCommandOptions(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;
    std::optional<std::vector<ScriptedFrame>> frames = scriptFrames(script);
    if (!frames)
        return 2;
    ScriptedPlatform input(*frames);
    SessionOptions options;
    options.width = size[0];
    options.height = size[1];
    options.keepFrameTimes = false;
    std::vector<Watched> watched;
    std::size_t gameFrames = 0, measured = 0;
    options.beforeSwap = [&](std::size_t, GameProgram& program) {
        if (!program.started())
            return;
        if (watched.empty())
            watched = watchedTextures(*program.game().level);
        if (gameFrames++ % every == 0) {
            measureFrame(program, watched);
            ++measured;
        }
    };
    SessionResult result = runSession(input, options);
    // The textures are gone with the session: only their paths, sizes and counts are read now.
    std::map<std::string, int> sideByPath, unsampledByPath;
    for (const Watched& w : watched) {
        if (!w.texture)
            continue;
        auto [at, fresh] = unsampledByPath.emplace(w.path, w.unsampled);
        if (!fresh)
            at->second = std::min(at->second, w.unsampled);
        sideByPath[w.path] = w.side;
    }
    std::printf("%dx%d, %zu of %zu game frames measured, %s\n", size[0], size[1], measured, gameFrames,
                result.won ? "won" : "not won");
    std::printf("%-36s %6s %10s %12s\n", "texture", "side", "unsampled", "drawn up to");
    for (const auto& [path, unsampled] : unsampledByPath)
        std::printf("%-36s %6d %10d %12d\n", path.c_str(), sideByPath[path], unsampled,
                    sideByPath[path] >> unsampled);
    return 0;
}
