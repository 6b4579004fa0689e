#include "assetpreview/level_views.h"
#include "app/game_loop.h"
#include "render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

struct Spot {
    const char* name;
    glm::vec3 eye, target;
};

const Spot spots[] = {
    {"room1", {5.0f, 1.6f, 1.0f}, {9.0f, 0.8f, 6.0f}},
    {"room1_can", {8.0f, 1.3f, 3.2f}, {8.0f, 0.9f, 4.5f}},
    {"room2", {-3.0f, 1.6f, 1.0f}, {2.5f, 0.8f, 4.0f}},
    {"room2_monkey", {3.0f, 1.21f, 0.5f}, {3.7f, 1.0f, 0.5f}},
    {"room3", {-3.0f, 1.6f, -7.0f}, {1.0f, 0.8f, -1.5f}},
    {"room4", {-5.0f, 1.6f, -1.0f}, {-11.0f, 0.8f, -5.0f}},
    {"room5", {-5.5f, 1.6f, 7.0f}, {-10.0f, 0.8f, 1.0f}},
    {"room5_clock", {-4.5f, 1.7f, 1.6f}, {-4.5f, 1.6f, 0.3f}},
    {"room6", {-11.0f, 1.6f, 15.0f}, {-5.0f, 0.8f, 9.5f}},
    {"room6_laptop", {-5.3f, 1.2f, 8.5f}, {-4.3f, 0.8f, 8.5f}},
    {"door1", {6.5f, 1.5f, 5.5f}, {4.0f, 1.1f, 7.0f}},
    {"door4", {-9.5f, 1.5f, -2.5f}, {-11.0f, 1.0f, 0.0f}},
    {"door4_room5", {-9.5f, 1.5f, 2.5f}, {-11.2f, 1.0f, 0.0f}},
    {"exit", {-9.0f, 1.6f, 15.0f}, {-17.0f, 1.0f, 15.0f}},
};

// The game's frame as it stands, without its HUD lines, seen from elsewhere.
FrameView frameFrom(GameProgram& program, const glm::mat4& view, const glm::mat4& projection, glm::vec3 eye) {
    FrameView frame = program.game().view();
    frame.hud = {};
    frame.width = levelViewWidth;
    frame.height = levelViewHeight;
    frame.eye = eye;
    frame.view = view;
    frame.projection = projection;
    return frame;
}

Picture draw(GameProgram& program, const FrameView& frame) {
    program.renderer().useDrawingSize(frame.width, frame.height);
    return settledFramePicture(program.renderer(), frame);
}

} // namespace

std::vector<LevelPicture> levelPictures(GameProgram& program) {
    std::vector<LevelPicture> pictures;
    const float aspect = float(levelViewWidth) / float(levelViewHeight);
    for (const Spot& spot : spots) {
        glm::mat4 view = glm::lookAt(spot.eye, spot.target, glm::vec3(0, 1, 0));
        glm::mat4 projection = glm::perspective(glm::radians(60.0f), aspect, 0.05f, 100.0f);
        pictures.push_back({std::string("view_") + spot.name,
                            draw(program, frameFrom(program, view, projection, spot.eye))});
    }
    // From above the ceiling shows its back, which is not drawn: the rooms lie open.
    glm::vec3 above(-2.5f, 30.0f, 4.0f);
    glm::mat4 view = glm::lookAt(above, glm::vec3(-2.5f, 0.0f, 4.0f), glm::vec3(0, 0, -1));
    const float halfDepth = 13.5f; // the level spans 24 m from north to south, 29 m across
    glm::mat4 projection =
        glm::ortho(-halfDepth * aspect, halfDepth * aspect, -halfDepth, halfDepth, 1.0f, 60.0f);
    // Above every room at once, the rooms behind closed doors are not to be left out.
    program.renderer().skipUnseenRooms(false);
    pictures.push_back({"level_top", draw(program, frameFrom(program, view, projection, above))});
    program.renderer().skipUnseenRooms(true);
    return pictures;
}
