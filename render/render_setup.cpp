/*
 * Creates the shadow map, object bounds, riddle wall backings and text renderer, then applies the
 * current drawing size. useDrawingSize can be called again by itself when the size changes. Both
 * need a current GL context.
 */
#include "render/render_setup.h"
#include "platform/globals.h"
#include "gl/gl.h"
#include "gl/render_target.h"
#include "gl/shader_program.h"
#include "render/riddle_wall_backing.h"
#include "render/room_visibility.h"
#include "render/text_renderer.h"
#include "scene/scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace {

constexpr int shadowMapSize = 1024;

} // namespace

void setUpRenderResources() {
    shadowMapTarget = RenderTarget();
    shadowMapTarget.init(shadowMapSize, shadowMapSize); // an incomplete target has printed its status

    rememberObjectBounds();
    setUpRiddleWallBackings();

    textRenderer = new TextRenderer;
    textRenderer->load();

    useDrawingSize(screenWidth, screenHeight);
}

void useDrawingSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    glViewport(0, 0, width, height);
    // Window pixels from the bottom-left corner.
    textProjection = glm::ortho(0.0f, float(width), 0.0f, float(height));
    // Without a text program there is no uniform to set, but the size and viewport have already
    // taken effect.
    if (!textProgram)
        return;
    // glUniformMatrix4fv writes to the program in use, so this comes first; the text program stays
    // in use afterwards.
    textProgram->use();
    glUniformMatrix4fv(glGetUniformLocation(textProgram->program, "projection"), 1, GL_FALSE,
                       glm::value_ptr(textProjection));
}
