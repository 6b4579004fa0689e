#include "render/debug_drawer.h"
#include "gl/gl.h"

#include <glm/gtc/type_ptr.hpp>

// Bullet hands over world-space points, so the model-view matrix is the camera's view alone.
void BulletDebugDrawer_DeprecatedOpenGL::setMatrices(glm::mat4 view, glm::mat4 projection) {
    glUseProgram(0);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(glm::value_ptr(view));
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(glm::value_ptr(projection));
}

void BulletDebugDrawer_DeprecatedOpenGL::drawLine(const btVector3& from, const btVector3& to,
                                                  const btVector3& color) {
    glColor3f(color.x(), color.y(), color.z());
    glBegin(GL_LINES);
    glVertex3f(from.x(), from.y(), from.z());
    glVertex3f(to.x(), to.y(), to.z());
    glEnd();
}
