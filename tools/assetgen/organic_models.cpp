/*
 * Assembles three models from ellipsoids, tubes and a lathed plinth, all appended to one mesh per
 * model. The solids simply overlap; nothing is welded, so pieces hold together only because their
 * positions are chosen to reach into each other. Paired parts are built once with side = -1 and
 * once with side = 1, which mirrors them in z. Moving a joint therefore means checking the
 * neighbouring pieces by hand.
 */
#include "assetgen/organic_models.h"

#include "assetgen/atlas_layout.h"
#include "assetgen/noise.h"
#include "assetgen/primitives.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float pi = 3.14159265f;

// An ellipsoid whose texture seam lies at its back (-x) so that u = 0.5 looks along +x.
void addFacingEllipsoid(Mesh& mesh, glm::vec3 centre, glm::vec3 radii, int slices, int stacks, UvRect uv) {
    addSurface(
        mesh,
        [&](float s, float t) {
            // The added half turn does the facing: at s = 0.5, theta is 2 * pi, whose cosine
            // points along +x. t runs from the bottom pole to the top.
            float phi = pi * t, theta = 2 * pi * s + pi;
            // The minus on z makes the s and t directions turn so that addSurface computes normals
            // pointing outwards.
            glm::vec3 dir(std::sin(phi) * std::cos(theta), -std::cos(phi), -std::sin(phi) * std::sin(theta));
            return centre + radii * dir;
        },
        slices, stacks, uv);
}

void addBone(Mesh& mesh, glm::vec3 from, glm::vec3 to, float radius, float knob) {
    glm::vec3 middle = (from + to) * 0.5f;
    // The shaft has no caps because the knobs hide its open ends, so knob must be larger than
    // radius. The middle point narrows the shaft to 80 percent.
    addTube(mesh, {from, middle, to}, {radius, radius * 0.8f, radius}, 6, atlas::skeletonBone, false);
    addEllipsoid(mesh, from, glm::vec3(knob), 6, 4, atlas::skeletonBone);
    addEllipsoid(mesh, to, glm::vec3(knob), 6, 4, atlas::skeletonBone);
}

// One rib: an arc from the spine round the side to near the breastbone, sloping down.
void addRib(Mesh& mesh, float y, float side, float width, float depth) {
    std::vector<glm::vec3> path;
    std::vector<float> radii;
    const int points = 8;
    for (int i = 0; i <= points; ++i) {
        // The angle runs from pi, at the spine, to 0.45, short of the front, so left and right
        // ribs leave a gap there.
        float a = pi - (pi - 0.45f) * i / points;
        float drop = 0.07f * float(i) / points;
        // The sine is zero at the spine, so the extra 0.012 keeps the two ribs of a pair slightly
        // apart.
        path.emplace_back(-0.08f + depth * std::cos(a), y - drop, side * width * std::sin(a) + side * 0.012f);
        radii.push_back(0.011f);
    }
    addTube(mesh, path, radii, 5, atlas::skeletonBone, true);
}

void addArm(Mesh& mesh, float side) {
    glm::vec3 shoulder(-0.1f, 1.35f, side * 0.185f), elbow(-0.09f, 1.06f, side * 0.205f);
    glm::vec3 wrist(-0.04f, 0.81f, side * 0.2f);
    addBone(mesh, shoulder, elbow, 0.02f, 0.028f);
    addBone(mesh, elbow, wrist, 0.015f, 0.022f);
    // The second forearm bone lies beside the first, 0.02 nearer the body on either side.
    addBone(mesh, elbow + glm::vec3(0, 0, -side * 0.02f), wrist + glm::vec3(0.01f, 0, -side * 0.02f), 0.012f,
            0.016f);
    addEllipsoid(mesh, wrist + glm::vec3(0.0f, -0.06f, 0.0f), {0.035f, 0.05f, 0.014f}, 8, 5,
                 atlas::skeletonBone);
    for (int f = 0; f < 4; ++f) {
        // The four knuckles sit evenly about the wrist, from -0.024 to 0.024 in x. They start 0.1
        // below it while the palm reaches down 0.11, so the fingers grow out of the palm.
        glm::vec3 knuckle = wrist + glm::vec3(-0.024f + 0.016f * f, -0.1f, 0.0f);
        // f - 1.5 runs from -1.5 to 1.5, which fans the tips slightly apart.
        glm::vec3 tip = knuckle + glm::vec3(0.004f * (f - 1.5f), -0.07f, side * 0.01f);
        addTube(mesh, {knuckle, tip}, {0.006f, 0.004f}, 4, atlas::skeletonBone, true);
    }
}

void addLeg(Mesh& mesh, float side) {
    glm::vec3 hip(-0.1f, 0.88f, side * 0.1f), knee(-0.08f, 0.48f, side * 0.1f),
        ankle(-0.1f, 0.07f, side * 0.1f);
    addBone(mesh, hip, knee, 0.024f, 0.033f);
    addBone(mesh, knee, ankle, 0.02f, 0.03f);
    addBone(mesh, knee + glm::vec3(-0.02f, -0.03f, side * 0.025f),
            ankle + glm::vec3(-0.01f, 0.03f, side * 0.025f), 0.01f, 0.012f);
    // The foot's centre height equals its vertical radius, so the sole touches y = 0.
    addEllipsoid(mesh, {-0.04f, 0.03f, side * 0.105f}, {0.1f, 0.03f, 0.042f}, 10, 6, atlas::skeletonBone);
}

} // namespace

Mesh monkeyMesh() {
    Mesh mesh;
    const UvRect wood;
    const glm::vec3 head(0.08f, -0.25f, 0.0f);
    addEllipsoid(mesh, head, {0.19f, 0.21f, 0.2f}, 20, 14, wood, [](glm::vec3 d) {
        // A brow ridge above the eyes and a flatter face.
        float brow = std::exp(-std::pow((d.y - 0.35f) / 0.15f, 2.0f)) * std::max(0.0f, -d.x);
        // The face looks along -x, so both terms use max(0, -d.x) and leave the back of the skull
        // a plain ellipsoid. The brow peaks at d.y = 0.35; the flattening acts only below the
        // middle.
        return 1.0f + 0.1f * brow - 0.08f * std::max(0.0f, -d.x) * std::max(0.0f, -d.y);
    });
    addEllipsoid(mesh, {-0.035f, -0.335f, 0.0f}, {0.12f, 0.085f, 0.14f}, 16, 10, wood); // muzzle
    for (float side : {-1.0f, 1.0f}) {
        addEllipsoid(mesh, {-0.045f, -0.2f, side * 0.075f}, {0.07f, 0.065f, 0.07f}, 12, 8, wood); // eye patch
        // The eye must stand out of its patch: its front reaches x = -0.134, the patch only
        // -0.115.
        addEllipsoid(mesh, {-0.1f, -0.195f, side * 0.072f}, glm::vec3(0.034f), 10, 6,
                     {{0.0f, 0.0f}, {0.1f, 0.1f}});
        addEllipsoid(mesh, {0.1f, -0.23f, side * 0.23f}, {0.03f, 0.085f, 0.08f}, 12, 8, wood); // ear
        addEllipsoid(mesh, {0.085f, -0.23f, side * 0.24f}, {0.012f, 0.055f, 0.05f}, 10, 6, wood);
    }
    // The mouth: a thin carved smile across the muzzle.
    std::vector<glm::vec3> smile;
    std::vector<float> smileRadii;
    for (int i = 0; i <= 10; ++i) {
        float z = -0.085f + 0.017f * i;
        // Follows the muzzle's own ellipse, with the same centre and radii. The factor 0.93 allows
        // for the mouth lying below the muzzle's widest height, so the tube stays half sunk in the
        // surface.
        float front = -0.035f - 0.12f * std::sqrt(std::max(0.0f, 1.0f - (z / 0.14f) * (z / 0.14f))) * 0.93f;
        // The square of z lifts the corners of the mouth by about 0.014.
        smile.emplace_back(front, -0.365f + 2.0f * z * z, z);
        smileRadii.push_back(0.007f);
    }
    addTube(mesh, smile, smileRadii, 6, {{0.0f, 0.0f}, {0.1f, 0.1f}});
    // The plinth it rests on, and the neck.
    Mesh plinth;
    // A point given twice makes a hard edge in addLathe, here at the base's lower and upper rims;
    // the slope above is smoothed. The profile runs from the axis outwards and then up, so the
    // normals face out.
    addLathe(plinth,
             {{0.0f, -0.5f},
              {0.15f, -0.5f},
              {0.15f, -0.5f},
              {0.15f, -0.47f},
              {0.15f, -0.47f},
              {0.1f, -0.45f},
              {0.09f, -0.38f}},
             24, wood);
    // A lathe turns about x = z = 0, so the plinth is built apart and then moved under the head.
    appendMesh(mesh, transformed(plinth, glm::translate(glm::mat4(1.0f), glm::vec3(0.1f, 0.0f, 0.0f))));
    return mesh;
}

Mesh treeMesh() {
    Mesh mesh;
    std::vector<glm::vec3> trunk;
    std::vector<float> trunkRadii;
    const int trunkPoints = 10;
    for (int i = 0; i <= trunkPoints; ++i) {
        float t = float(i) / trunkPoints, y = 1.95f * t;
        trunk.emplace_back(0.05f * std::sin(t * 2.5f), y, 0.04f * std::sin(t * 4.0f));
        // The radius is 0.24 at the ground and 0.09 at the top; the exponential term widens only
        // the foot.
        trunkRadii.push_back(0.09f + 0.07f * (1.0f - t) + 0.08f * std::exp(-t * 14.0f));
    }
    addTube(mesh, trunk, trunkRadii, 12, atlas::treeBark, true);
    Random random(211);
    for (int r = 0; r < 5; ++r) {
        // The shift is at most 0.4 of a 72 degree step, so neighbouring roots stay at least 43
        // degrees apart.
        float angle = 2 * pi * (r + random.range(0.0f, 0.4f)) / 5;
        glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
        // Each root begins inside the trunk and ends at y = -0.02, which buries its tip.
        addTube(mesh,
                {glm::vec3(0.0f, 0.22f, 0.0f) + out * 0.05f, out * 0.25f + glm::vec3(0, 0.05f, 0),
                 out * 0.42f - glm::vec3(0, 0.02f, 0)},
                {0.07f, 0.05f, 0.015f}, 6, atlas::treeBark, true);
    }
    for (int b = 0; b < 5; ++b) {
        float angle = 2 * pi * (b + 0.3f) / 5, startY = 1.35f + 0.1f * b;
        glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
        // Rounds down to an existing trunk point so that the branch starts on the bent centre
        // line: 1.35 / 1.95 * 10 = 6.9 gives point 6. The largest startY, 1.75, gives point 8 of 0
        // to 10.
        glm::vec3 start = trunk[size_t(startY / 1.95f * trunkPoints)];
        std::vector<glm::vec3> path{start, start + out * 0.2f + glm::vec3(0, 0.2f, 0),
                                    start + out * 0.45f + glm::vec3(0, 0.5f, 0)};
        addTube(mesh, path, {0.05f, 0.035f, 0.015f}, 6, atlas::treeBark, true);
    }
    struct Blob {
        glm::vec3 centre, radii;
    };
    const Blob crown[] = {
        {{0.0f, 2.4f, 0.0f}, {0.72f, 0.54f, 0.72f}},     {{0.48f, 2.18f, 0.2f}, {0.48f, 0.42f, 0.48f}},
        {{-0.42f, 2.22f, -0.22f}, {0.5f, 0.42f, 0.48f}}, {{0.1f, 2.22f, -0.5f}, {0.45f, 0.4f, 0.42f}},
        {{-0.2f, 2.24f, 0.48f}, {0.46f, 0.4f, 0.44f}},
    };
    std::uint32_t seed = 221;
    for (const Blob& blob : crown) {
        // The noise depends on direction alone, so both sides of the texture seam get the same
        // bump and stay closed. A new seed per blob gives each its own lumps of up to about 12
        // percent.
        addEllipsoid(mesh, blob.centre, blob.radii, 16, 11, atlas::treeLeaves, [seed](glm::vec3 d) {
            return 1.0f + 0.12f * noise3(d.x * 2.5f, d.y * 2.5f, d.z * 2.5f, seed);
        });
        ++seed;
    }
    return mesh;
}

Mesh skeletonMesh() {
    Mesh mesh;
    const UvRect& bone = atlas::skeletonBone;
    addFacingEllipsoid(mesh, {-0.09f, 1.57f, 0.0f}, {0.1f, 0.11f, 0.078f}, 18, 12, atlas::skeletonFace);
    addEllipsoid(mesh, {-0.05f, 1.475f, 0.0f}, {0.065f, 0.03f, 0.058f}, 12, 6, bone); // jaw
    for (int v = 0; v < 16; ++v) {
        // Vertebrae are 0.033 apart and 0.028 tall, which leaves thin gaps. They grow downwards,
        // and the sine below bows the spine back in the middle.
        float t = float(v) / 15, y = 1.44f - 0.5f * t;
        float size = 0.018f + 0.012f * t;
        addEllipsoid(mesh, {-0.15f - 0.015f * std::sin(t * pi), y, 0.0f}, {size, 0.014f, size * 1.2f}, 6, 3,
                     bone);
    }
    for (int r = 0; r < 6; ++r) {
        // Dividing by 7 keeps the sine above zero for the first and last rib; the last term makes
        // lower ribs wider.
        float y = 1.32f - 0.045f * r, width = 0.1f + 0.035f * std::sin(pi * (r + 1) / 7.0f) + 0.01f * r;
        for (float side : {-1.0f, 1.0f})
            addRib(mesh, y, side, width, 0.085f);
    }
    addEllipsoid(mesh, {0.005f, 1.2f, 0.0f}, {0.012f, 0.11f, 0.02f}, 8, 6, bone); // breastbone
    for (float side : {-1.0f, 1.0f}) {
        // The outer end lies almost at the shoulder set in addArm, so the two must move together.
        addTube(mesh,
                {{-0.01f, 1.33f, side * 0.02f}, {-0.06f, 1.355f, side * 0.1f}, {-0.1f, 1.36f, side * 0.175f}},
                {0.01f, 0.01f, 0.011f}, 5, bone, true);                                          // collarbone
        addEllipsoid(mesh, {-0.12f, 0.94f, side * 0.09f}, {0.025f, 0.07f, 0.075f}, 10, 6, bone); // hip bone
        addArm(mesh, side);
        addLeg(mesh, side);
    }
    addEllipsoid(mesh, {-0.14f, 0.9f, 0.0f}, {0.03f, 0.06f, 0.04f}, 8, 5, bone); // sacrum
    return mesh;
}
