// Scene objects and mesh templates on a real GL context: load lines, copies, buffers, spin, draw.
#include "gl/window_clear.h"
#include "gl/gl.h"
#include "gl/shader_program.h"
#include "scene/mesh_data.h"
#include "scene/scene_object.h"
#include "tests/support/gl_context.h"
#include "tests/support/process.h"

#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sstream>

using tovu::scene::LoadedObject;
using tovu::scene::MeshData;

namespace {

// Holds a stream's output in text for as long as the object lives. The buffer goes back in the
// destructor, so the stream is restored even when a failed ASSERT leaves the test early.
struct CapturedStream {
    std::ostream& stream;
    std::ostringstream text;
    std::streambuf* previous;
    // Members are initialised in the order they are declared, so text is ready before its buffer
    // is given to the stream. rdbuf returns the buffer it replaces, which is kept for the
    // destructor.
    explicit CapturedStream(std::ostream& s) : stream(s), previous(s.rdbuf(text.rdbuf())) {}
    // The body runs before text is destroyed, so the stream never points at a dead buffer.
    ~CapturedStream() { stream.rdbuf(previous); }
};

// Two triangles with uvs and normals: a square from (-0.5, -0.5) to (0.5, 0.5) in the z = 0 plane.
std::string squareModel() {
    // Written on the first call only; later calls return the same path, so expected load lines can
    // be built from it again.
    static const std::string path = [] {
        std::string file = makeTempDir("scene-objects") + "/square.obj";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone reads it.
        std::ofstream(file)
            << "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0.5 0.5 0\nv -0.5 -0.5 0\nv 0.5 0.5 0\nv -0.5 0.5 0\n"
               "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
               "f 1/1/1 2/2/1 3/3/1\nf 4/1/1 5/3/1 6/4/1\n";
        return file;
    }();
    return path;
}

class SceneObjects : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(ensureGlContext(200, 200));
        program = buildTestProgram("Shaders/normals.vert", "Shaders/white.frag").release();
        tangentProgram = buildTestProgram("Shaders/normals1.vert", "Shaders/normals1.frag").release();
    }
    static ShaderProgram* program;
    static ShaderProgram* tangentProgram;
    glm::mat4 placed = glm::translate(glm::mat4(1.0f), glm::vec3(3, 1, -2));
};
ShaderProgram* SceneObjects::program = nullptr;
ShaderProgram* SceneObjects::tangentProgram = nullptr;

// One way of reading a model file. make builds the object and drops it at once, since only the
// printed text matters.
struct LoadLineCase {
    const char* form;
    std::function<void(const std::string& path)> make;
};

TEST_F(SceneObjects, FileReadingFormsPrintTheirLoadLine) {
    const std::vector<LoadLineCase> cases = {
        {"with tangents", [&](const std::string& p) { LoadedObject object(placed, tangentProgram, p); }},
        {"without tangents", [&](const std::string& p) { LoadedObject object(placed, program, p, 1); }},
        {"template", [](const std::string& p) { MeshData mesh(p); }},
    };
    for (const LoadLineCase& c : cases) {
        {
            CapturedStream out(std::cout);
            c.make(squareModel());
            EXPECT_EQ(out.text.str(), squareModel() + " loaded\n") << c.form;
        }
        {
            CapturedStream out(std::cout);
            CapturedStream err(std::cerr);
            c.make("objects/none.obj");
            // The whole of cout is compared, so a single extra line would fail the case, while
            // cerr need only mention the path.
            EXPECT_EQ(out.text.str(), "failed to loadobjects/none.obj\n") << c.form;
            EXPECT_NE(err.text.str().find("objects/none.obj"), std::string::npos) << c.form;
        }
    }
}

TEST_F(SceneObjects, TemplateCopiesEqualTheTemplateAndPrintNothing) {
    MeshData mesh(squareModel());
    CapturedStream out(std::cout);
    LoadedObject first(placed, program, mesh.copyIndices(), mesh.copyPositions(), mesh.copyUvs(),
                       mesh.copyNormals());
    LoadedObject second(glm::mat4(1.0f), program, mesh.copyIndices(), mesh.copyPositions(), mesh.copyUvs(),
                        mesh.copyNormals());
    EXPECT_EQ(out.text.str(), "");
    for (const LoadedObject* object : {&first, &second}) {
        EXPECT_EQ(object->indices, mesh.indices);
        EXPECT_EQ(object->positions, mesh.positions);
        EXPECT_EQ(object->uvs, mesh.uvs);
        EXPECT_EQ(object->normals, mesh.normals);
    }
    EXPECT_EQ(mesh.positions.size(), 6u);
    // Each instance has buffers of its own.
    EXPECT_NE(first.vertexArray, second.vertexArray);
    EXPECT_NE(first.positionBuffer, second.positionBuffer);
    EXPECT_EQ(first.getModelMatrix(), placed);
}

TEST_F(SceneObjects, StartsWithItsMatrixAndNoTexture) {
    LoadedObject object(placed, program, squareModel(), 1);
    EXPECT_EQ(object.getModelMatrix(), placed);
    EXPECT_EQ(object.getTexture(), nullptr);
    EXPECT_EQ(object.attributeProgram, program);
}

TEST_F(SceneObjects, TangentBuffersOnlyForTheTangentForm) {
    LoadedObject plain(placed, program, squareModel(), 1);
    // GL never hands out 0 as a buffer name, so 0 means that no buffer was made.
    EXPECT_EQ(plain.tangentBuffer, 0u);
    EXPECT_EQ(plain.bitangentBuffer, 0u);
    EXPECT_TRUE(plain.tangents.empty());

    LoadedObject mapped(placed, tangentProgram, squareModel());
    EXPECT_NE(mapped.tangentBuffer, 0u);
    EXPECT_NE(mapped.bitangentBuffer, 0u);
    EXPECT_EQ(mapped.tangents.size(), mapped.positions.size());
    EXPECT_EQ(mapped.bitangents.size(), mapped.positions.size());
}

// The vertex array alone carries the attribute buffers at the program's locations and the indices.
TEST_F(SceneObjects, VertexArrayHoldsTheWholeInputState) {
    LoadedObject object(placed, tangentProgram, squareModel());
    // The attribute and element buffer queries below read the state of whichever vertex array is
    // bound.
    glBindVertexArray(object.vertexArray);
    struct Expected {
        const char* name;
        unsigned int buffer;
        int components;
    };
    for (const Expected& e :
         {Expected{"position_modelspace", object.positionBuffer, 3},
          Expected{"normal_modelspace", object.normalBuffer, 3}, Expected{"uv", object.uvBuffer, 2},
          Expected{"tangent", object.tangentBuffer, 3}, Expected{"bitangent", object.bitangentBuffer, 3}}) {
        int location = glGetAttribLocation(tangentProgram->program, e.name);
        // A name that is not an active attribute gives -1, which must not reach the queries as a
        // huge unsigned index.
        ASSERT_GE(location, 0) << e.name;
        GLint enabled = 0, buffer = 0, size = 0;
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        // An attribute that was never set up reports size 4 and buffer 0, so neither default can
        // pass for the expected values.
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        EXPECT_EQ(enabled, GL_TRUE) << e.name;
        EXPECT_EQ(GLuint(buffer), e.buffer) << e.name;
        EXPECT_EQ(size, e.components) << e.name;
    }
    GLint elements = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
    EXPECT_EQ(GLuint(elements), object.indexBuffer);
    glBindVertexArray(0);
}

TEST_F(SceneObjects, UpdateSpinsAboutItsOwnYAxis) {
    LoadedObject object(placed, program, squareModel(), 1);
    object.update(0.0);
    EXPECT_EQ(object.getModelMatrix(), placed);

    object.update(1.0); // 90 degrees: the local x axis now points along world -z
    glm::mat4 turned = object.getModelMatrix();
    EXPECT_NEAR(turned[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned[0].z, -1.0f, 1e-6f);
    // The turn has to be applied in the object's own space. About the world's y axis, 90 degrees
    // would carry (3, 1, -2) to (-2, 1, -3).
    EXPECT_EQ(turned[3], placed[3]);

    // Three more quarter turns make 360 degrees. The rotation part gathers rounding errors and
    // gets a tolerance, but the translation must still match exactly.
    for (int i = 0; i < 3; ++i)
        object.update(1.0);
    glm::mat4 back = object.getModelMatrix();
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(back[column][row], placed[column][row], 1e-5f) << column << "," << row;
    EXPECT_EQ(back[3], placed[3]);
}

// Clears the window and draws the object with identity view and projection, so model coordinates
// serve directly as clip coordinates. An unmoved square then spans the middle half of the window,
// about pixels 50 to 150 of 200.
void drawSquareAt(LoadedObject& object, ShaderProgram* program) {
    glClearColor(0.0f, 0.0f, 0.4f, 0.0f);
    clearWindow();
    // glUniform calls act on the program in use, so this comes before them.
    program->use();
    glm::mat4 identity(1.0f);
    glm::mat4 matrix = object.getModelMatrix();
    glUniformMatrix4fv(glGetUniformLocation(program->program, "modelMatrix"), 1, GL_FALSE, &matrix[0][0]);
    glUniformMatrix4fv(glGetUniformLocation(program->program, "viewMatrix"), 1, GL_FALSE, &identity[0][0]);
    glUniformMatrix4fv(glGetUniformLocation(program->program, "projectionMatrix"), 1, GL_FALSE,
                       &identity[0][0]);
    object.draw();
    glFinish();
}

TEST_F(SceneObjects, DrawsItsTrianglesAndAFailedLoadDrawsNothing) {
    LoadedObject square(glm::mat4(1.0f), program, squareModel(), 1);
    drawSquareAt(square, program);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    Rgb centre = pixelAt(100, 100);
    Rgb corner = pixelAt(5, 5);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(corner.r, 0); // outside the square: the clear colour
    // The clear colour's blue of 0.4 is 102 out of 255.
    EXPECT_EQ(corner.b, 102);

    CapturedStream out(std::cout), err(std::cerr);
    LoadedObject missing(glm::mat4(1.0f), program, "objects/none.obj", 1);
    EXPECT_TRUE(missing.indices.empty() && missing.positions.empty() && missing.uvs.empty() &&
                missing.normals.empty());
    // A failed load still leaves a vertex array and an index buffer, so the empty object goes
    // through the same draw call without a GL error.
    EXPECT_NE(missing.vertexArray, 0u);
    EXPECT_NE(missing.indexBuffer, 0u);
    drawSquareAt(missing, program);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The square made this pixel 255 before; the helper cleared it, and 0 shows that nothing was
    // drawn over it since.
    EXPECT_EQ(pixelAt(100, 100).r, 0);
}

} // namespace
