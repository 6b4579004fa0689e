// Once the level is uploaded and the renderer set up, the level lets go of what only the GPU needs:
// the mesh templates and each object's texture coordinates, normals and tangents. The frames stay
// as they were, and what collision, bounds and picking read stays.
#include "app/scene_builder.h"
#include "gl/gl.h"
#include "gl/window_clear.h"
#include "physics/physics_world.h"
#include "render/renderer.h"
#include "scene/level.h"
#include "scene/resource_tables.h"
#include "tests/support/gl_context.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

constexpr int width = 640;
constexpr int height = 384;

struct Eye {
    glm::vec3 at, target;
};

// Room 1 with its riddle wall and cube, the doorway to room 2, the desk and notebook, the tree.
const Eye eyes[] = {
    {{6, 0.71f, 2}, {6, 0.71f, -1}},  {{8, 0.71f, 5}, {11.5f, 0.5f, 0.3f}},
    {{5, 0.71f, 7}, {3, 0.71f, 8}},   {{-3, 0.71f, 7}, {-4.5f, 0.72f, 8.5f}},
    {{-2, 0.71f, 2}, {-6, 0.71f, 4}},
};

std::vector<std::vector<unsigned char>> drawEveryEye(Renderer& renderer, FrameView& view) {
    std::vector<std::vector<unsigned char>> frames;
    for (const Eye& eye : eyes) {
        view.eye = eye.at;
        view.view = glm::lookAt(eye.at, eye.target, glm::vec3(0, 1, 0));
        clearWindow();
        renderer.renderFrame(view);
        frames.push_back(readPixels(0, 0, width, height));
    }
    return frames;
}

TEST(UploadedCopies, AreReleasedAndTheFramesStayAsTheyWere) {
    ASSERT_TRUE(ensureGlContext(width, height));
    std::unique_ptr<Level> level = buildLevel();
    std::unique_ptr<PhysicsWorld> physics = buildPhysics(*level);
    auto renderer = std::make_unique<Renderer>(*level);
    renderer->useDrawingSize(width, height);
    FrameView view;
    view.level = level.get();
    view.physics = physics.get();
    view.width = width;
    view.height = height;
    view.projection = glm::perspective(glm::radians(45.0f), float(width) / float(height), 0.1f, 100.0f);
    for (std::size_t i = 0; i < level->doorObjects.size() && i < view.doorMatrix.size(); ++i)
        view.doorMatrix[i] = level->doorObjects[i]->getModelMatrix();
    glClearColor(0.0f, 0.0f, 0.4f, 0.0f);
    drawEveryEye(*renderer, view); // the first frame turns face culling on, as in play
    const auto before = drawEveryEye(*renderer, view);
    ASSERT_NE(before[0], before[1]) << "the eyes see nothing";

    std::vector<std::pair<LoadedObject*, std::size_t>> positionCounts;
    for (LoadedObject* shell : {level->levelShell, level->ceiling, level->tree, level->sodaCan})
        positionCounts.emplace_back(shell, shell->positions.size());
    level->releaseUploadedCopies();

    const auto after = drawEveryEye(*renderer, view);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(before[i] == after[i]) << "the frame from eye " << i << " changed";
    for (const TemplateRow& row : templateTable)
        EXPECT_EQ((*level).*row.member, nullptr) << row.path;
    for (auto [object, count] : positionCounts) {
        EXPECT_TRUE(object->uvs.empty() && object->normals.empty() && object->tangents.empty() &&
                    object->bitangents.empty());
        EXPECT_EQ(object->uvs.capacity() + object->normals.capacity() + object->tangents.capacity(), 0u);
        EXPECT_EQ(object->positions.size(), count); // collision and bounds read them
        EXPECT_FALSE(object->indices.empty());
    }
    physics->getDynamicsWorld()->stepSimulation(1.0f / 60.0f); // the collision shapes keep their own copies
    renderer.reset();
    physics.reset();
    level.reset();
}

} // namespace
