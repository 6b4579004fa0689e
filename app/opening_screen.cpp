#include "app/opening_screen.h"
#include "app/program_or_exit.h"
#include "app/start_up_reading.h"
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "gl/texture.h"

const char* const openingPicturePath = "textures/opening1b.jpg";

namespace {

// Two triangles over the whole window. The picture's u follows the screen's y and its v the
// screen's x, so the image file is stored turned accordingly.
const GLfloat quadPositions[] = {
    -1, 1, 0, -1, -1, 0, 1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0,
};
// One pair per vertex, in the order of quadPositions: top left (-1, 1) has uv (1, 0), bottom left
// (0, 0), bottom right (0, 1).
const GLfloat quadUvs[] = {
    1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0,
};

} // namespace

OpeningScreen::OpeningScreen(StartUpReading& reading) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    texture = reading.makeTexture(openingPicturePath);
    program = buildProgramOrExit("Shaders/SimpleVertexShader.vertexshader",
                                 "Shaders/SimpleFragmentShader.fragmentshader");

    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quadPositions), quadPositions, GL_STATIC_DRAW);

    glGenBuffers(1, &uvBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, uvBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quadUvs), quadUvs, GL_STATIC_DRAW);
}

OpeningScreen::~OpeningScreen() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &uvBuffer);
}

void OpeningScreen::draw() const {
    glEnable(GL_DEPTH_TEST);
    program->use();
    texture->bind(0);
    // The sampler gets 0, the unit given to bind above.
    glUniform1i(glGetUniformLocation(program->program, "colorTexture"), 0);

    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The pointer call records the buffer bound at that moment, so each bind must come before its
    // own pointer call.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, uvBuffer);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glDrawArrays(GL_TRIANGLES, 0, 6);

    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
}
