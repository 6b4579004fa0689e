#include "physics/body_matrix.h"

// Bullet writes the basis column by column, as GL reads it, so what is drawn is what collides.
glm::mat4 modelMatrixOf(const btTransform& transform) {
    btScalar values[16];
    transform.getOpenGLMatrix(values);
    glm::mat4 matrix(1.0f);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            matrix[column][row] = float(values[column * 4 + row]);
    return matrix;
}
