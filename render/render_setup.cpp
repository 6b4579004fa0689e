#include "render/render_setup.h"
#include "platform/globals.h"
#include "gl/gl.h"
#include "gl/render_target.h"
#include "gl/shader_program.h"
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

    rememberObjectCentres();

    textRenderer = new TextRenderer;
    textRenderer->load();

    // Window pixels from the bottom-left corner; set once, the text never moves with the window.
    textProjection = glm::ortho(0.0f, float(screenWidth), 0.0f, float(screenHeight));
    textProgram->use();
    glUniformMatrix4fv(glGetUniformLocation(textProgram->program, "projection"), 1, GL_FALSE,
                       glm::value_ptr(textProjection));
}
