/*
 * Draws Bullet's debug segments one by one in immediate mode. setMatrices has to come first: it
 * unbinds the shader program and loads the camera matrices the lines go through.
 */
#pragma once
// Bullet's debug lines drawn with the fixed-function pipeline while B is held.
#include <LinearMath/btIDebugDraw.h>
#include <glm/glm.hpp>

class BulletDebugDrawer_DeprecatedOpenGL : public btIDebugDraw {
  public:
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { recordedMode = mode; }
    // Bullet reads back 3 whatever mode setDebugMode was given.
    int getDebugMode() const override { return 3; }

    void setMatrices(glm::mat4 view, glm::mat4 projection);

  private:
    int recordedMode = 0;
};
