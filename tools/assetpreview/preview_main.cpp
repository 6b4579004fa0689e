// vexallor-assetpreview: renders the generated models and the furnished level to PNG files,
// for looking at the assets without the game.
// Usage: vexallor-assetpreview <assets directory> <output directory>
#include "assetpreview/rasterizer.h"

#include <FreeImage.h>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <map>

namespace fs = std::filesystem;

namespace {

// The level's objects: model file, texture file ("" for none) and position.
struct Placement {
    // File name under the objects directory, the key in Library, and the source of the picture's
    // name. renderModels cuts off the last four characters, so the extension must be a dot and
    // three letters.
    const char* model;
    const char* texture;
    // World offset applied by placedAt. A row has no rotation or scale, so a model must already
    // have its final size and direction.
    glm::vec3 position;
};

// Row order matters to renderModels, which shows a model with the texture of its first row here:
// newCube.obj appears with cube1_texture.jpg, though later rows give it riddle textures. In the
// level views the depth test settles what is in front, and at equal depth the earlier row stays.
const Placement level[] = {
    {"scene_uv.obj", "scene_wall_leer.jpg", {0, 0, 0}},
    {"scene_uv_ceiling.obj", "scene_wall_leer_11.jpg", {0, 0, 0}},
    {"B1.obj", "floor02x16.jpg", {0, 0, 0}},
    {"B2.obj", "floor02x16.jpg", {0, 0, 0}},
    {"B3.obj", "floor02x16.jpg", {0, 0, 0}},
    {"B4.obj", "floor02x16.jpg", {0, 0, 0}},
    {"B5.obj", "floor02x16.jpg", {0, 0, 0}},
    {"B6.obj", "floor02x16.jpg", {0, 0, 0}},
    {"scene_uv_exit_floor.obj", "scene_wall_leer.jpg", {0, 0, 0}},
    {"scene_uv_door1.obj", "scene_wall_leer.jpg", {4, 0, 8}},
    {"scene_uv_door2.obj", "scene_wall_leer.jpg", {0, 0, 0}},
    {"scene_uv_door1.obj", "scene_wall_leer.jpg", {-4, 0, -4}},
    {"scene_uv_door2.obj", "scene_wall_leer.jpg", {-12, 0, 0}},
    {"scene_uv_door2.obj", "scene_wall_leer.jpg", {-8, 0, 8}},
    {"scene_uv_door1.obj", "scene_wall_leer.jpg", {-12, 0, 16}},
    {"scene_uv_wall1.obj", "scene_wall_1.jpg", {8, 0, 7.9f}},
    {"newCube.obj", "cube1_texture.jpg", {11.5f, 0.35f, 0.3f}},
    {"star.obj", "yellow.jpg", {8, 0.3f, 7.5f}},
    {"stepi.obj", "wall07.jpg", {6.6f, 0.3f, 4.5f}},
    {"stepi.obj", "wall07.jpg", {7.3f, 0.5f, 4.5f}},
    {"stepi.obj", "wall07.jpg", {8, 0.7f, 4.5f}},
    {"stepi.obj", "wall07.jpg", {8.7f, 0.5f, 4.5f}},
    {"stepi.obj", "wall07.jpg", {9.4f, 0.3f, 4.5f}},
    {"7upCan.obj", "7up.jpg", {8, 0.95f, 4.5f}},
    {"vaseA.obj", "CarvedColorMap.png", {8, 0.25f, 5.5f}},
    {"scene_uv_wall1.obj", "scene_wall_2.jpg", {0, 0, 7.9f}},
    {"newCube.obj", "cube2b_riddle.jpg", {0, 0.35f, 4}},
    {"cube1.obj", "cube1_texture.jpg", {3.7f, 0.25f, 0.4f}},
    {"cube1.obj", "cube1_texture.jpg", {3.2f, 0.25f, 0.4f}},
    {"monkey.obj", "bark.jpg", {3.7f, 1, 0.5f}},
    {"star.obj", "yellow.jpg", {1, 0.8f, 4}},
    {"scene_uv_wall1.obj", "scene_wall_3.jpg", {0, 0, -7.9f}},
    {"newCube.obj", "cube1_riddle.jpg", {0, 0.35f, -4}},
    {"ball.obj", "soccer_ball_diffuse.bmp", {0.9f, 0.35f, -3.6f}},
    {"star.obj", "yellow.jpg", {2, 0.8f, -4.8f}},
    {"tree4.obj", "bark08.jpg", {2.5f, 0, -1.5f}},
    {"can.obj", "canEdit.jpg", {-2.5f, 0.8f, -1.5f}},
    {"StylishDesk.obj", "marble07.jpg", {-2.5f, 0, -1.5f}},
    {"glass2.obj", "white.jpg", {-2.5f, 0.62f, -1.8f}},
    {"scene_uv_wall1.obj", "scene_wall_4.jpg", {-8, 0, -7.9f}},
    {"newCube.obj", "cube1_texture.jpg", {-8, 0.35f, -4}},
    {"stepi.obj", "wall07.jpg", {-11.6f, 0.3f, -2.4f}},
    {"stepi.obj", "wall07.jpg", {-11.6f, 0.5f, -3}},
    {"stepi.obj", "wall07.jpg", {-11.6f, 0.7f, -3.6f}},
    {"stepi.obj", "wall07.jpg", {-11.6f, 0.9f, -4.2f}},
    {"stepi.obj", "wall07.jpg", {-11.6f, 0.7f, -4.8f}},
    {"stepi.obj", "wall07.jpg", {-11.6f, 0.5f, -5.6f}},
    {"stepi.obj", "wall07.jpg", {-11.6f, 0.3f, -6.2f}},
    {"star.obj", "yellow.jpg", {-11.6f, 1.3f, -4.2f}},
    {"scene_uv_wall2.obj", "scene_wall_5.jpg", {-11.99f, 0, 4}},
    {"newCube.obj", "cube1_texture.jpg", {-8, 0.35f, 4}},
    {"star.obj", "yellow.jpg", {-8, 1.2f, 0.4f}},
    {"skeleton1.obj", "skeleton diffuse.png", {-11.7f, 0, 0.3f}},
    {"schrank.obj", "cube1_texture.jpg", {-4.5f, 0, 0.3f}},
    {"clock.obj", "clockTex.jpg", {-4.5f, 1.8f, 0.3f}},
    {"stepi.obj", "wall07.jpg", {-6.6f, 0.3f, 0.4f}},
    {"stepi.obj", "wall07.jpg", {-7.3f, 0.5f, 0.4f}},
    {"stepi.obj", "wall07.jpg", {-8, 0.7f, 0.4f}},
    {"stepi.obj", "wall07.jpg", {-8.7f, 0.5f, 0.4f}},
    {"stepi.obj", "wall07.jpg", {-9.4f, 0.3f, 0.4f}},
    {"scene_uv_wall2.obj", "scene_wall_6.jpg", {-4.1f, 0, 12}},
    {"newCube.obj", "cube1_texture.jpg", {-8, 0.35f, 12.5f}},
    {"star.obj", "yellow.jpg", {-9, 0.8f, 12.5f}},
    {"stepi.obj", "wall07.jpg", {-5.4f, 0.3f, 8.5f}},
    {"stepi.obj", "wall07.jpg", {-4.8f, 0.5f, 8.5f}},
    {"stepi.obj", "wall07.jpg", {-4.2f, 0.7f, 8.5f}},
    {"NBbase1.obj", "Notebook Color1.jpg", {-4.5f, 0.72f, 8.5f}},
    {"NBmonitor1.obj", "Notebook Color1.jpg", {-4.5f, 0.72f, 8.5f}},
    {"scene_uv_exit_walls.obj", "scene_wall_leer.jpg", {0, 0, 0}},
    {"scene_uv_exit_plane.obj", "white.jpg", {0, 0, 0}},
};

// Camera spots for the room views: eye, point looked at, light.
struct View {
    // Becomes part of two file names, such as view_room1.png and game_room1.png, so a repeated
    // name would overwrite the earlier picture.
    const char* name;
    // The eye and target must differ and must not lie directly above one another, because
    // renderLevel passes (0, 1, 0) as the up direction. The light is used only for the "view_"
    // pictures.
    glm::vec3 eye, target, light;
};

const View views[] = {
    {"room1", {5.0f, 1.6f, 1.0f}, {9.0f, 0.8f, 6.0f}, {8, 2.8f, 3}},
    {"room1_can", {8.0f, 1.3f, 3.2f}, {8.0f, 0.9f, 4.5f}, {8, 2.8f, 3}},
    {"room2", {-3.0f, 1.6f, 1.0f}, {2.5f, 0.8f, 4.0f}, {0, 2.8f, 4}},
    {"room2_monkey", {3.0f, 1.21f, 0.5f}, {3.7f, 1.0f, 0.5f}, {2, 2.5f, 1.5f}},
    {"room3", {-3.0f, 1.6f, -7.0f}, {1.0f, 0.8f, -1.5f}, {0, 2.8f, -4}},
    {"room4", {-5.0f, 1.6f, -1.0f}, {-11.0f, 0.8f, -5.0f}, {-8, 2.8f, -4}},
    {"room5", {-5.5f, 1.6f, 7.0f}, {-10.0f, 0.8f, 1.0f}, {-8, 2.8f, 4}},
    {"room5_clock", {-4.5f, 1.7f, 1.6f}, {-4.5f, 1.6f, 0.3f}, {-5, 2.8f, 2}},
    {"room6", {-11.0f, 1.6f, 15.0f}, {-5.0f, 0.8f, 9.5f}, {-8, 2.8f, 12}},
    {"room6_laptop", {-5.3f, 1.2f, 8.5f}, {-4.3f, 0.8f, 8.5f}, {-5, 2.5f, 9}},
    {"door1", {6.5f, 1.5f, 5.5f}, {4.0f, 1.1f, 7.0f}, {6, 2.8f, 5}},
    {"door4", {-9.5f, 1.5f, -2.5f}, {-11.0f, 1.0f, 0.0f}, {-9, 2.8f, -2}},
    {"door4_room5", {-9.5f, 1.5f, 2.5f}, {-11.2f, 1.0f, 0.0f}, {-9, 2.8f, 2}},
    {"exit", {-9.0f, 1.6f, 15.0f}, {-17.0f, 1.0f, 15.0f}, {-14, 2.8f, 15}},
};

// Loads models and textures on first use and keeps them for the whole run, so repeated rows and
// later pictures reuse them. std::map leaves its elements in place when others are added, so the
// references and pointers handed out stay valid while more files load.
struct Library {
    // Must be set before the first lookup, since both methods build their paths from it.
    fs::path root;
    std::map<std::string, std::vector<PreviewVertex>> models;
    std::map<std::string, PreviewTexture> textures;

    const std::vector<PreviewVertex>& model(const std::string& name) {
        auto found = models.find(name);
        if (found == models.end()) {
            // The empty entry goes in before the file is read. A file that can't be opened
            // therefore stays as an empty model: the message appears once, and drawing it does
            // nothing.
            found = models.emplace(name, std::vector<PreviewVertex>{}).first;
            if (!readObj((root / "objects" / name).string(), found->second))
                std::cerr << "cannot read " << name << "\n";
        }
        return found->second;
    }
    const PreviewTexture* texture(const std::string& name) {
        if (name.empty())
            return nullptr;
        auto found = textures.find(name);
        if (found == textures.end()) {
            // After a failed read the width stays 0, and sample then returns the same grey that
            // draw uses for a null texture.
            found = textures.emplace(name, PreviewTexture{}).first;
            if (!readTexture((root / "textures" / name).string(), found->second))
                std::cerr << "cannot read " << name << "\n";
        }
        return &found->second;
    }
};

glm::mat4 placedAt(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// Draws each row into the rasterizer, whose camera and light must already be set. The top view
// leaves the ceiling out; the room views include it.
void drawLevel(Rasterizer& rasterizer, Library& library, bool withCeiling) {
    for (const Placement& p : level) {
        // The std::string makes this compare characters; two const char pointers would be compared
        // by address.
        if (!withCeiling && std::string(p.model) == "scene_uv_ceiling.obj")
            continue;
        rasterizer.draw(library.model(p.model), placedAt(p.position), library.texture(p.texture));
    }
}

// Each model alone, from three sides, framed by its bounds.
void renderModels(Library& library, const fs::path& out) {
    // emplace ignores a key that is already there, so each model is rendered once, with its first
    // texture.
    std::map<std::string, std::string> textureOf;
    for (const Placement& p : level)
        textureOf.emplace(p.model, p.texture);
    for (const auto& [model, texture] : textureOf) {
        const auto& vertices = library.model(model);
        // The bounds start inside out, so the first vertex replaces both of them.
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const auto& v : vertices)
            lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        glm::vec3 centre = (lo + hi) * 0.5f;
        // Half the diagonal of the bounding box, so a sphere of this radius holds the model. A 2 x
        // 2 x 1 box has a diagonal of 3 and gets 1.501. The small addition keeps the eye away from
        // the centre, and the near plane away from the far one, when all points coincide.
        float radius = glm::length(hi - lo) * 0.5f + 1e-3f;
        // Directions from the centre towards the eye: +z, +x, a raised one from behind, and -x.
        // Their number is repeated in the loop below, in the convert command and in the final
        // clean-up.
        const glm::vec3 directions[] = {
            {0.0f, 0.15f, 1.0f}, {1.0f, 0.15f, 0.0f}, {-0.7f, 0.6f, -0.7f}, {-1.0f, 0.15f, 0.0f}};
        const int size = 360;
        Rasterizer panel(size * 4, size, glm::vec3(0.25f, 0.27f, 0.3f));
        std::vector<std::vector<glm::vec3>> columns;
        for (int k = 0; k < 4; ++k) {
            Rasterizer view(size, size, glm::vec3(0.25f, 0.27f, 0.3f));
            // With a 45 degree field of view, the visible half height at the centre is 2.6 *
            // tan(22.5) = 1.08 radii, so the model nearly fills the picture. The depth range of
            // 0.05 to 10 radii encloses the sphere, which lies 1.6 to 3.6 radii from the eye.
            glm::vec3 eye = centre + glm::normalize(directions[k]) * radius * 2.6f;
            view.setCamera(glm::lookAt(eye, centre, glm::vec3(0, 1, 0)),
                           glm::perspective(glm::radians(45.0f), 1.0f, radius * 0.05f, radius * 10.0f));
            // The light moves with the eye and scales with the model. Zero falloff makes the
            // attenuation 1, so large and small models are equally bright.
            view.setLight(eye + glm::vec3(radius, radius * 2, 0), 0.0f);
            view.draw(vertices, glm::mat4(1.0f), library.texture(texture));
            view.save((out / ("view" + std::to_string(k) + ".png")).string());
        }
        std::string name = model.substr(0, model.size() - 4);
        // "+append" joins the four 360-pixel views from left to right into one picture of 1440 x
        // 360. The view files have the same names for each model, so they must be joined before
        // the next model overwrites them; std::system waits for the command to end.
        std::string command = "convert " + (out / "view0.png").string() + " " + (out / "view1.png").string() +
                              " " + (out / "view2.png").string() + " " + (out / "view3.png").string() +
                              " +append '" + (out / ("model_" + name + ".png")).string() + "'";
        if (std::system(command.c_str()) != 0)
            std::cerr << "convert failed for " << name << "\n";
    }
    for (int k = 0; k < 4; ++k)
        fs::remove(out / ("view" + std::to_string(k) + ".png"));
}

void renderMap(Library& library, const fs::path& out) {
    // 1400 x 1100 pixels cover 35 x 27.5 units, which is 40 pixels per unit both ways. Change the
    // size and the ortho bounds together, or the map is stretched.
    Rasterizer map(1400, 1100, glm::vec3(0.1f));
    // The camera looks straight down, so (0, 1, 0) can't serve as up; -z is the top of the picture
    // and +x its right. The map spans x from -20 to 15 and z from -9.75 to 17.75.
    map.setCamera(
        glm::lookAt(glm::vec3(-2.5f, 30.0f, 4.0f), glm::vec3(-2.5f, 0.0f, 4.0f), glm::vec3(0, 0, -1)),
        glm::ortho(-17.5f, 17.5f, -13.75f, 13.75f, 1.0f, 60.0f));
    map.setLight({4, 4, 10}, 0.004f);
    drawLevel(map, library, false);
    map.save((out / "level_top.png").string());
}

// Renders each view once, lit either by the view's own light or by the fixed one. The file name
// prefix keeps the two sets apart.
void renderLevel(Library& library, const fs::path& out, bool gameLight) {
    for (const View& view : views) {
        Rasterizer image(1024, 640, glm::vec3(0.0f));
        // The aspect ratio 1.6 is 1024 / 640 and has to follow the picture size.
        image.setCamera(glm::lookAt(view.eye, view.target, glm::vec3(0, 1, 0)),
                        glm::perspective(glm::radians(60.0f), 1.6f, 0.05f, 100.0f));
        image.setLight(gameLight ? glm::vec3(4, 4, 10) : view.light, 0.004f);
        drawLevel(image, library, true);
        image.save((out / (std::string(gameLight ? "game_" : "view_") + view.name + ".png")).string());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vexallor-assetpreview <assets directory> <output directory>\n";
        return 2;
    }
    FreeImage_Initialise();
    Library library;
    library.root = argv[1];
    fs::path out = argv[2];
    // Creates missing parent directories too and accepts a directory that already exists. It must
    // come before the renderers, which write straight into it.
    fs::create_directories(out);
    renderModels(library, out);
    renderMap(library, out);
    renderLevel(library, out, false);
    renderLevel(library, out, true); // lit as the game lights it: one light at (4, 4, 10)
    FreeImage_DeInitialise();
    return 0;
}
