/*
 * Builds the whole OBJ text in memory, then writes it in one call, so a mesh that is refused
 * leaves an existing file untouched. Positions, texture coordinates and normals are listed in the
 * same vertex order, which lets one index serve all three in a face.
 */
#include "assetgen/obj_writer.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr std::size_t maxVertexCount = 65535;

// Fixed decimals keep the files identical from run to run; "-0" is printed as "0".
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", static_cast<double>(value));
    std::string s = text;
    if (s == "-0.00000")
        s = "0.00000";
    return s;
}

std::string vectorLine(const char* tag, glm::vec3 v) {
    return std::string(tag) + " " + number(v.x) + " " + number(v.y) + " " + number(v.z) + "\n";
}

std::string uvLine(glm::vec2 uv) {
    return "vt " + number(uv.x) + " " + number(uv.y) + "\n";
}

} // namespace

bool writeObj(const std::string& path, const Mesh& mesh) {
    const std::size_t count = mesh.vertices.size();
    // The limit is itself a multiple of three: 21845 triangles are the most that fit.
    if (count == 0 || count % 3 != 0 || count > maxVertexCount) {
        std::cerr << path << ": " << count << " vertices cannot be stored\n";
        return false;
    }
    std::string text = "# made by vexallor-assetgen\n";
    for (const Vertex& v : mesh.vertices)
        text += vectorLine("v", v.position);
    for (const Vertex& v : mesh.vertices)
        text += uvLine(v.uv);
    for (const Vertex& v : mesh.vertices)
        text += vectorLine("vn", v.normal);
    std::size_t nextPart = 0;
    // OBJ counts from 1 while firstVertex counts from 0, hence i - 1 below. Parts must be sorted
    // by firstVertex; several that start at one triangle are all named before it.
    for (std::size_t i = 1; i + 2 <= count; i += 3) {
        for (; nextPart < mesh.parts.size() && mesh.parts[nextPart].firstVertex <= i - 1; ++nextPart)
            text += "o " + mesh.parts[nextPart].name + "\n";
        std::string a = std::to_string(i), b = std::to_string(i + 1), c = std::to_string(i + 2);
        text +=
            "f " + a + "/" + a + "/" + a + " " + b + "/" + b + "/" + b + " " + c + "/" + c + "/" + c + "\n";
    }
    // Binary mode keeps line ends the same on every platform.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the condition so that it runs even after a short write; it also
    // reports errors from flushing.
    written = std::fclose(file) == 0 && written;
    if (!written)
        std::cerr << "cannot write " << path << "\n";
    return written;
}
