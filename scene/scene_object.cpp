#include "scene/scene_object.h"

#include "gl/gl.h"
#include "gl/shader_program.h"
#include "scene/mesh_import.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tovu::scene {

namespace {

// OpenGL wants the size in bytes, so 100 vec3 positions of 12 bytes each upload 1200. An empty
// vector still yields a buffer name, with no data behind it.
template <typename T> unsigned int uploadBuffer(unsigned int target, const std::vector<T>& data) {
    unsigned int buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return buffer;
}

} // namespace

LoadedObject::LoadedObject(const glm::mat4& matrix, ShaderProgram* program, const std::string& path)
    : modelMatrix(matrix), attributeProgram(program) {
    bool loaded =
        loadMeshWithTangents(path.c_str(), indices, positions, uvs, normals, tangents, bitangents, &parts);
    printLoadLine(path.c_str(), loaded);
    uploadAll(true);
}

LoadedObject::LoadedObject(const glm::mat4& matrix, ShaderProgram* program, const std::string& path, int)
    : modelMatrix(matrix), attributeProgram(program) {
    bool loaded = loadMesh(path.c_str(), indices, positions, uvs, normals, &parts);
    printLoadLine(path.c_str(), loaded);
    uploadAll(false);
}

LoadedObject::LoadedObject(const glm::mat4& matrix, ShaderProgram* program, ParsedMesh parsed)
    : indices(std::move(parsed.indices)), positions(std::move(parsed.positions)),
      uvs(std::move(parsed.uvs)), normals(std::move(parsed.normals)), tangents(std::move(parsed.tangents)),
      bitangents(std::move(parsed.bitangents)), parts(std::move(parsed.parts)), modelMatrix(matrix),
      attributeProgram(program) {
    uploadAll(parsed.withTangents);
}

LoadedObject::LoadedObject(const glm::mat4& matrix, ShaderProgram* program,
                           std::vector<unsigned short> indices_, std::vector<glm::vec3> positions_,
                           std::vector<glm::vec2> uvs_, std::vector<glm::vec3> normals_,
                           std::vector<MeshPart> parts_)
    : indices(std::move(indices_)), positions(std::move(positions_)),
      uvs(std::move(uvs_)), normals(std::move(normals_)), parts(std::move(parts_)), modelMatrix(matrix),
      attributeProgram(program) {
    uploadAll(false);
}

// Without tangents the tangent and bitangent names are still 0, and OpenGL ignores 0 in a delete
// call.
LoadedObject::~LoadedObject() {
    unsigned int buffers[] = {positionBuffer, normalBuffer,  indexBuffer,
                              uvBuffer,       tangentBuffer, bitangentBuffer};
    glDeleteBuffers(6, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void LoadedObject::uploadAll(bool withTangents) {
    // The runs are settled once, so a later change to parts does not alter what draw() draws.
    drawn = drawnRuns(parts, indices.size());
    positionBuffer = uploadBuffer(GL_ARRAY_BUFFER, positions);
    uvBuffer = uploadBuffer(GL_ARRAY_BUFFER, uvs);
    normalBuffer = uploadBuffer(GL_ARRAY_BUFFER, normals);
    if (withTangents) {
        tangentBuffer = uploadBuffer(GL_ARRAY_BUFFER, tangents);
        bitangentBuffer = uploadBuffer(GL_ARRAY_BUFFER, bitangents);
    }
    indexBuffer = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    pointAttribute("position_modelspace", positionBuffer, 3);
    pointAttribute("normal_modelspace", normalBuffer, 3);
    pointAttribute("uv", uvBuffer, 2);
    if (withTangents) {
        pointAttribute("tangent", tangentBuffer, 3);
        pointAttribute("bitangent", bitangentBuffer, 3);
    }
    // The element buffer binding belongs to the vertex array, so a draw needs only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // The vertex array is unbound first; clearing the element buffer while it was still bound
    // would erase the index buffer from it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// An attribute the program does not use (location -1) is left disabled.
void LoadedObject::pointAttribute(const char* name, unsigned int buffer, int components) {
    // glVertexAttribPointer records whichever buffer is bound here, so this bind must come before
    // it.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    int location = attributeProgram ? glGetAttribLocation(attributeProgram->program, name) : -1;
    if (location == -1)
        return;
    glEnableVertexAttribArray(GLuint(location));
    glVertexAttribPointer(GLuint(location), components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void LoadedObject::releaseDrawOnlyArrays() {
    std::vector<glm::vec2>().swap(uvs);
    std::vector<glm::vec3>().swap(normals);
    std::vector<glm::vec3>().swap(tangents);
    std::vector<glm::vec3>().swap(bitangents);
}

// At 90 degrees a second, a step of 1/60 s turns 1.5 degrees. The rotation is multiplied on the
// right, so the translation column stays the same.
void LoadedObject::update(double seconds) {
    float degrees = float(seconds) * 90.0f;
    modelMatrix = glm::rotate(modelMatrix, glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

void LoadedObject::draw() {
    for (const MeshPart& run : drawn)
        drawIndexRange(run.firstIndex, run.indexCount);
}

// OpenGL takes the start as a byte offset into the index buffer: first = 6 becomes 12, at two
// bytes an index.
void LoadedObject::drawIndexRange(std::size_t first, std::size_t count) const {
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(first * sizeof(unsigned short)));
}

} // namespace tovu::scene
