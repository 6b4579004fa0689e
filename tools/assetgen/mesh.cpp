/*
 * Builds and combines triangle lists in which every three vertices form one triangle and parts are
 * marked by the vertex index where they start. Triangles are appended at the end, so a part has to
 * be started before its triangles are added.
 */
#include "assetgen/mesh.h"

#include <algorithm>

void addTriangle(Mesh& mesh, const Vertex& a, const Vertex& b, const Vertex& c) {
    // The cross product's length is twice the area, so this drops triangles under about 5e-8
    // square units.
    glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(faceNormal, faceNormal) < 1e-14f)
        return;
    mesh.vertices.push_back(a);
    mesh.vertices.push_back(b);
    mesh.vertices.push_back(c);
}

void addFlatTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 uvA, glm::vec2 uvB,
                     glm::vec2 uvC) {
    glm::vec3 faceNormal = glm::cross(b - a, c - a);
    // Tested before normalising, since a zero vector has no direction and would yield invalid
    // normals.
    if (glm::dot(faceNormal, faceNormal) < 1e-14f)
        return;
    glm::vec3 n = glm::normalize(faceNormal);
    addTriangle(mesh, {a, n, uvA}, {b, n, uvB}, {c, n, uvC});
}

void startPart(Mesh& mesh, const std::string& name) {
    mesh.parts.push_back({mesh.vertices.size(), name});
}

void appendMesh(Mesh& into, const Mesh& from) {
    // Parts go first, while the vertex count is still the offset: with 6 vertices present, a part
    // at 3 moves to 9.
    for (const PartStart& part : from.parts)
        into.parts.push_back({into.vertices.size() + part.firstVertex, part.name});
    into.vertices.insert(into.vertices.end(), from.vertices.begin(), from.vertices.end());
}

// The matrix must be invertible. No triangle is dropped, so the part starts stay valid.
Mesh transformed(const Mesh& mesh, const glm::mat4& matrix) {
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    bool mirrors = glm::determinant(glm::mat3(matrix)) < 0.0f;
    Mesh out;
    out.parts = mesh.parts;
    out.vertices.reserve(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) {
        Vertex t = v;
        t.position = glm::vec3(matrix * glm::vec4(v.position, 1.0f));
        t.normal = glm::normalize(normalMatrix * v.normal);
        out.vertices.push_back(t);
    }
    if (mirrors)
        for (std::size_t i = 0; i + 2 < out.vertices.size(); i += 3)
            std::swap(out.vertices[i + 1], out.vertices[i + 2]);
    return out;
}

Bounds boundsOf(const Mesh& mesh) {
    // An empty mesh returns these inverted limits, with min above max.
    Bounds b{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (const Vertex& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}
