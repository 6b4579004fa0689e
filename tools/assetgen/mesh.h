#pragma once
// A model as the game stores it: a plain triangle list, three vertices of its own per triangle.
#include <glm/glm.hpp>
#include <string>
#include <vector>

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal; // unit length
    glm::vec2 uv;
};

// From `firstVertex` on (up to the next part), the triangles belong to the part `name`, an "o"
// line in the file.
struct PartStart {
    std::size_t firstVertex;
    std::string name;
};

struct Mesh {
    std::vector<Vertex> vertices; // triangle k is vertices 3k, 3k+1, 3k+2, counter-clockwise from outside
    std::vector<PartStart> parts; // none: one part without a name
};

// The triangles added from here on belong to the part `name`.
void startPart(Mesh& mesh, const std::string& name);

// Appends one triangle; a triangle without area is dropped, since it has no facing and no normal.
void addTriangle(Mesh& mesh, const Vertex& a, const Vertex& b, const Vertex& c);

// Appends a triangle whose three normals are the face normal.
void addFlatTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 uvA, glm::vec2 uvB,
                     glm::vec2 uvC);

void appendMesh(Mesh& into, const Mesh& from);

// Positions by the matrix, normals by its inverse transpose (renormalised); a mirroring matrix
// also turns the winding round so that the outside stays the outside.
Mesh transformed(const Mesh& mesh, const glm::mat4& matrix);

struct Bounds {
    glm::vec3 min;
    glm::vec3 max;
};
Bounds boundsOf(const Mesh& mesh);
