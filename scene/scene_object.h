#pragma once
// Drawable objects of the level: a mesh in GPU buffers with a CPU copy of its arrays.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "scene/mesh_import.h"

class ShaderProgram;
class Texture;

namespace tovu::scene {

class SceneObject {
  public:
    SceneObject() = default;
    virtual ~SceneObject() = default;
    virtual void update(double seconds) = 0;
    virtual void draw() = 0;
};

class LoadedObject : public SceneObject {
  public:
    // From a file, with tangents for normal mapping.
    LoadedObject(const glm::mat4& matrix, ShaderProgram* program, const std::string& path);
    // From a file, without tangents; the int only tells this form from the one above.
    LoadedObject(const glm::mat4& matrix, ShaderProgram* program, const std::string& path, int);
    // From a file read beforehand (possibly on another thread), with tangents where it was read
    // with them; prints nothing (its maker prints what reading it printed).
    LoadedObject(const glm::mat4& matrix, ShaderProgram* program, ParsedMesh parsed);
    // From copies of a template's arrays; prints nothing.
    LoadedObject(const glm::mat4& matrix, ShaderProgram* program, std::vector<unsigned short> indices,
                 std::vector<glm::vec3> positions, std::vector<glm::vec2> uvs,
                 std::vector<glm::vec3> normals, std::vector<MeshPart> parts = {});
    ~LoadedObject() override;
    LoadedObject(const LoadedObject&) = delete;
    LoadedObject& operator=(const LoadedObject&) = delete;

    void update(double seconds) override; // spins 90 degrees per second about local +Y
    void draw() override; // every part but the collision-only ones
    // A run of the index list, e.g. one part; `first` and `count` in indices.
    void drawIndexRange(std::size_t first, std::size_t count) const;
    // Frees the arrays that live on in the GPU buffers alone: texture coordinates, normals,
    // tangents. Positions, indices and parts stay, for collision, bounds and picking.
    void releaseDrawOnlyArrays();

    glm::mat4 getModelMatrix() const { return modelMatrix; }
    void setModelMatrix(const glm::mat4& matrix) { modelMatrix = matrix; }
    Texture* getTexture() const { return texture; }
    void setTexture(Texture* newTexture) { texture = newTexture; }

    std::vector<unsigned short> indices;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec3> tangents;
    std::vector<glm::vec3> bitangents;
    std::vector<MeshPart> parts; // empty for a model without "o" lines
    glm::mat4 modelMatrix{1.0f};
    unsigned int vertexArray = 0;
    unsigned int positionBuffer = 0;
    unsigned int normalBuffer = 0;
    unsigned int uvBuffer = 0;
    unsigned int tangentBuffer = 0;
    unsigned int bitangentBuffer = 0;
    unsigned int indexBuffer = 0;
    ShaderProgram* attributeProgram = nullptr;
    Texture* texture = nullptr;

  private:
    void uploadAll(bool withTangents);
    std::vector<MeshPart> drawn; // the runs draw() draws
    void pointAttribute(const char* name, unsigned int buffer, int components);
};

} // namespace tovu::scene
