#include "assetgen/prop_models.h"

#include "assetgen/atlas_layout.h"
#include "assetgen/primitives.h"
#include "scene/mesh_part.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float pi = 3.14159265f;

// A can's shell: a domed bottom, the labelled body, a shoulder, the rim and the lid with a tab.
struct CanShape {
    float radius, bottom, top;
    UvRect label, lid, metal;
};

Mesh canMesh(const CanShape& can) {
    Mesh mesh;
    const float r = can.radius, h = can.top - can.bottom;
    const float bodyBottom = can.bottom + h * 0.09f, bodyTop = can.top - h * 0.12f;
    const float lidY = can.top - h * 0.024f, rimR = r * 0.83f;
    addLathe(mesh,
             {{0.0f, can.bottom + h * 0.03f},
              {r * 0.6f, can.bottom + h * 0.01f},
              {r * 0.77f, can.bottom},
              {r * 0.77f, can.bottom},
              {r, bodyBottom}},
             32, can.metal);
    addLathe(mesh, {{r, bodyBottom}, {r, bodyTop}}, 32, can.label);
    addLathe(mesh,
             {{r, bodyTop},
              {r * 0.97f, bodyTop + h * 0.03f},
              {rimR, can.top - h * 0.03f},
              {rimR, can.top - h * 0.03f},
              {rimR + r * 0.04f, can.top},
              {rimR - r * 0.04f, can.top},
              {rimR - r * 0.04f, can.top},
              {rimR - r * 0.07f, lidY}},
             32, can.metal);
    addDisc(mesh, {0.0f, lidY, 0.0f}, {0, 1, 0}, {0, 0, -1}, rimR - r * 0.07f, 32, can.lid);
    addBox(mesh, {-r * 0.12f, lidY, -r * 0.55f}, {r * 0.12f, lidY + h * 0.01f, -r * 0.1f}, can.metal);
    return mesh;
}

void addCrate(Mesh& mesh, float half) {
    addBox(mesh, glm::vec3(-half), glm::vec3(half));
}

} // namespace

Mesh starMesh() {
    Mesh mesh;
    const int points = 5;
    const float outer = 0.2f, inner = 0.085f, rim = 0.03f, apex = 0.09f;
    auto uvOf = [&](glm::vec3 p) { return glm::vec2(0.5f + p.x / (2 * outer), 0.5f + p.y / (2 * outer)); };
    std::vector<glm::vec3> outline;
    for (int i = 0; i < points * 2; ++i) {
        float angle = pi * 0.5f + pi * i / points;
        float radius = i % 2 == 0 ? outer : inner;
        outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0f);
    }
    glm::vec3 front(0, 0, apex), back(0, 0, -apex), rimFront(0, 0, rim), rimBack(0, 0, -rim);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        glm::vec3 a = outline[i], b = outline[(i + 1) % outline.size()];
        addFlatTriangle(mesh, front, a + rimFront, b + rimFront, uvOf(front), uvOf(a), uvOf(b));
        addFlatTriangle(mesh, back, b + rimBack, a + rimBack, uvOf(back), uvOf(b), uvOf(a));
        addFlatTriangle(mesh, a + rimBack, b + rimBack, b + rimFront, uvOf(a), uvOf(b),
                        uvOf(b) + glm::vec2(0, 0.05f));
        addFlatTriangle(mesh, a + rimBack, b + rimFront, a + rimFront, uvOf(a), uvOf(b) + glm::vec2(0, 0.05f),
                        uvOf(a) + glm::vec2(0, 0.05f));
    }
    return mesh;
}

// A square of eight triangles fanned round its centre at height y, facing up.
void addFannedSquare(Mesh& mesh, float y, float half) {
    const glm::vec3 centre(0.0f, y, 0.0f);
    const glm::vec3 ring[8] = {{half, y, 0},  {half, y, -half}, {0, y, -half}, {-half, y, -half},
                               {-half, y, 0}, {-half, y, half}, {0, y, half},  {half, y, half}};
    auto uvOf = [&](glm::vec3 p) { return glm::vec2(0.5f + p.x / (2 * half), 0.5f - p.z / (2 * half)); };
    for (int k = 0; k < 8; ++k) {
        glm::vec3 a = ring[k], b = ring[(k + 1) % 8];
        addFlatTriangle(mesh, centre, a, b, uvOf(centre), uvOf(a), uvOf(b));
    }
}

Mesh stepMesh() {
    Mesh mesh;
    const float half = 0.35f;
    // Deep enough for the highest step (0.9) to reach the floor; deeper is only hidden work.
    // No bottom: it stands on or under the floor.
    // Each side in two halves, so that its top edge meets the top's fan at the fan's mid-edge
    // vertices: one long edge beside two short ones leaves pinholes along it.
    for (float from : {-half, 0.0f}) {
        addBox(mesh, {from, -0.9f, -half}, {from + half, 0.0f, half}, {}, BoxFront | BoxBack, 2 * half);
        addBox(mesh, {-half, -0.9f, from}, {half, 0.0f, from + half}, {}, BoxLeft | BoxRight, 2 * half);
    }
    addFannedSquare(mesh, 0.0f, half);
    // Hidden layers under the top, for the physics alone. A body whose centre the level puts on a
    // step's top (the soda can) overlaps the block by half its height; in a hollow block the
    // physics pushes it sideways or down inside. With the layers, the nearest way out is always
    // up. They only need to reach past the can's footprint.
    startPart(mesh, collisionPartName);
    const int layers = 12;
    const float layerSpacing = 0.022f;
    const float layerHalf = 0.2f;
    for (int layer = 1; layer <= layers; ++layer)
        addFannedSquare(mesh, -layerSpacing * layer, layerHalf);
    return mesh;
}

Mesh boxMesh() {
    Mesh mesh;
    addCrate(mesh, 0.25f);
    return mesh;
}

Mesh riddleCubeMesh() {
    Mesh mesh;
    addCrate(mesh, 0.35f);
    return mesh;
}

Mesh sodaCanMesh() {
    return canMesh({0.15f, -0.25f, 0.25f, atlas::sodaLabel, atlas::sodaLid, atlas::sodaMetal});
}

Mesh colaCanMesh() {
    return canMesh({0.08f, -0.18f, 0.12f, atlas::colaLabel, atlas::colaLid, atlas::colaMetal});
}

Mesh vaseMesh() {
    Mesh mesh;
    addLathe(mesh, {{0.0f, -0.25f}, {0.16f, -0.25f}}, 40, {{0.0f, 0.0f}, {1.0f, 0.04f}});
    addLathe(mesh,
             {{0.16f, -0.25f},
              {0.17f, -0.235f},
              {0.2f, -0.2f},
              {0.26f, -0.15f},
              {0.31f, -0.09f},
              {0.34f, -0.03f},
              {0.35f, 0.02f},
              {0.33f, 0.07f},
              {0.28f, 0.11f},
              {0.21f, 0.15f},
              {0.16f, 0.18f},
              {0.14f, 0.205f},
              {0.15f, 0.23f},
              {0.18f, 0.245f},
              {0.19f, 0.25f}},
             40, {{0.0f, 0.04f}, {1.0f, 0.96f}});
    addLathe(mesh, {{0.19f, 0.25f}, {0.165f, 0.25f}}, 40, {{0.0f, 0.96f}, {1.0f, 1.0f}});
    addLathe(mesh, {{0.165f, 0.25f}, {0.135f, 0.22f}, {0.125f, 0.17f}, {0.12f, 0.1f}, {0.0f, 0.08f}}, 40,
             {{0.0f, 0.96f}, {1.0f, 1.0f}});
    return mesh;
}

Mesh ballMesh() {
    Mesh mesh;
    addEllipsoid(mesh, glm::vec3(0.0f), glm::vec3(0.35f), 32, 20);
    return mesh;
}

Mesh glassMesh() {
    Mesh mesh;
    // Outside, rim and inside, so the blended glass shows both walls.
    addLathe(mesh,
             {{0.0f, 0.0f},
              {0.04f, 0.0f},
              {0.04f, 0.0f},
              {0.047f, 0.13f},
              {0.047f, 0.13f},
              {0.043f, 0.13f},
              {0.043f, 0.13f},
              {0.037f, 0.014f},
              {0.037f, 0.014f},
              {0.0f, 0.014f}},
             24);
    return mesh;
}

Mesh deskMesh() {
    Mesh mesh;
    const UvRect whole;
    addBox(mesh, {-0.7f, 0.58f, -0.4f}, {0.7f, 0.62f, 0.4f}, whole);
    addBox(mesh, {-0.64f, 0.52f, -0.34f}, {0.64f, 0.58f, 0.34f}, {{0.0f, 0.0f}, {0.5f, 0.2f}}); // apron
    addBox(mesh, {0.18f, 0.44f, -0.34f}, {0.62f, 0.52f, 0.35f}, {{0.5f, 0.0f}, {1.0f, 0.2f}});  // drawer
    addBox(mesh, {0.35f, 0.47f, 0.35f}, {0.45f, 0.49f, 0.38f}, {{0.0f, 0.9f}, {0.1f, 1.0f}});   // its handle
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            addTube(mesh, {{sx * 0.58f, 0.53f, sz * 0.3f}, {sx * 0.64f, 0.0f, sz * 0.35f}}, {0.03f, 0.018f},
                    10, {{0.2f, 0.3f}, {0.4f, 0.9f}});
    return mesh;
}

Mesh cupboardMesh() {
    Mesh mesh;
    addBox(mesh, {-0.42f, 0.0f, -0.24f}, {0.42f, 0.08f, 0.2f}, {{0.0f, 0.0f}, {1.0f, 0.125f}}); // plinth
    addBox(mesh, {-0.45f, 0.08f, -0.25f}, {0.45f, 1.72f, 0.22f});                               // body
    for (float side : {-1.0f, 1.0f}) {
        float x0 = side < 0 ? -0.44f : 0.006f, x1 = side < 0 ? -0.006f : 0.44f;
        addBox(mesh, {x0, 0.1f, 0.22f}, {x1, 1.7f, 0.245f}, {}, BoxAll & ~BoxBack); // door
        addEllipsoid(mesh, {side * 0.05f, 0.95f, 0.262f}, {0.018f, 0.018f, 0.018f}, 10, 6,
                     {{0.0f, 0.0f}, {0.1f, 0.1f}}); // knob
    }
    addBox(mesh, {-0.48f, 1.72f, -0.25f}, {0.48f, 1.8f, 0.28f}, {{0.0f, 0.875f}, {1.0f, 1.0f}}); // cornice
    return mesh;
}

Mesh clockMesh() {
    Mesh mesh;
    const float halfWidth = 0.14f, halfDepth = 0.065f, shoulder = 0.3f;
    addBox(mesh, {-0.17f, 0.0f, -0.085f}, {0.17f, 0.04f, 0.085f}, atlas::clockBrass);
    addBox(mesh, {-halfWidth, 0.04f, -halfDepth}, {halfWidth, shoulder, halfDepth}, atlas::clockWood,
           BoxAll & ~(BoxTop | BoxBottom));
    // The arched top: half a cylinder lying along z, closed by half discs front and back.
    addSurface(
        mesh,
        [&](float s, float t) {
            float angle = pi * s;
            return glm::vec3(halfWidth * std::cos(angle), shoulder + halfWidth * std::sin(angle),
                             -halfDepth + 2 * halfDepth * t);
        },
        16, 1, atlas::clockWood);
    for (float side : {1.0f, -1.0f}) {
        glm::vec3 centre(0.0f, shoulder, side * halfDepth);
        for (int k = 0; k < 16; ++k) {
            float a0 = pi * k / 16, a1 = pi * (k + 1) / 16;
            glm::vec3 p0 = centre + glm::vec3(halfWidth * std::cos(a0), halfWidth * std::sin(a0), 0.0f);
            glm::vec3 p1 = centre + glm::vec3(halfWidth * std::cos(a1), halfWidth * std::sin(a1), 0.0f);
            glm::vec2 uv0 = atlas::clockWood.at(0.5f + 0.5f * std::cos(a0), 0.7f + 0.3f * std::sin(a0));
            glm::vec2 uv1 = atlas::clockWood.at(0.5f + 0.5f * std::cos(a1), 0.7f + 0.3f * std::sin(a1));
            glm::vec2 uvc = atlas::clockWood.at(0.5f, 0.7f);
            if (side > 0)
                addFlatTriangle(mesh, centre, p0, p1, uvc, uv0, uv1);
            else
                addFlatTriangle(mesh, centre, p1, p0, uvc, uv1, uv0);
        }
    }
    const glm::vec3 dialCentre(0.0f, 0.27f, halfDepth + 0.004f);
    addDisc(mesh, dialCentre, {0, 0, 1}, {0, 1, 0}, 0.11f, 40, atlas::clockDial);
    std::vector<glm::vec3> bezel;
    std::vector<float> bezelRadii;
    for (int k = 0; k <= 40; ++k) {
        float a = 2 * pi * k / 40;
        bezel.push_back(dialCentre + glm::vec3(0.113f * std::cos(a), 0.113f * std::sin(a), 0.0f));
        bezelRadii.push_back(0.008f);
    }
    addTube(mesh, bezel, bezelRadii, 8, atlas::clockBrass, false);
    return mesh;
}

Mesh notebookBaseMesh() {
    Mesh mesh;
    // Seen by a player west of it: the keyboard's top edge lies towards +x, its right towards +z.
    addBox(mesh, {-0.03f, -0.02f, -0.17f}, {0.31f, 0.0f, 0.17f}, atlas::notebookCasing, BoxAll & ~BoxTop);
    addRect(mesh, {-0.03f, 0.0f, -0.17f}, {0.0f, 0.0f, 0.34f}, {0.34f, 0.0f, 0.0f}, atlas::notebookKeyboard);
    return mesh;
}

Mesh notebookMonitorMesh() {
    Mesh lid;
    const float thickness = 0.012f, height = 0.24f, halfWidth = 0.17f;
    addBox(lid, {-thickness, 0.0f, -halfWidth}, {0.0f, height, halfWidth}, atlas::notebookCasing);
    // The screen sits just in front of the lid's inner face, inside a narrow bezel.
    addRect(lid, {-thickness - 0.001f, 0.014f, -0.155f}, {0.0f, 0.0f, 0.31f}, {0.0f, 0.21f, 0.0f},
            atlas::notebookScreen);
    // Hinged on the base's back edge and leaning back a little.
    glm::mat4 place = glm::translate(glm::mat4(1.0f), glm::vec3(0.31f, 0.0f, 0.0f));
    place = glm::rotate(place, glm::radians(-14.0f), glm::vec3(0, 0, 1));
    return transformed(lid, place);
}
