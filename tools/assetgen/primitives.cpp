/*
 * Turns simple shapes into separate triangles with normals and texture coordinates. Flat faces go
 * through addRect, and curved ones compute a grid of vertices and join it with addQuad;
 * addEllipsoid is addSurface with a fixed formula, and addTube closes its ends with addDisc.
 * Corners are listed counterclockwise as seen from the side the normal faces, and code added here
 * has to keep that order. Each function only appends to the mesh it is given.
 */
#include "assetgen/primitives.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float twoPi = 6.28318530718f;

glm::vec3 safeNormalize(glm::vec3 v, glm::vec3 fallback) {
    float length = glm::length(v);
    // A zero-length vector would divide by zero and spread NaN through the mesh, so degenerate
    // input takes the fallback.
    return length > 1e-12f ? v / length : fallback;
}

void addQuad(Mesh& mesh, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Both triangles share the diagonal from a to c, so the corners must be passed in order round
    // the edge.
    addTriangle(mesh, a, b, c);
    addTriangle(mesh, a, c, d);
}

// Profile runs between creases, each smoothed on its own.
std::vector<std::vector<glm::vec2>> splitAtCreases(const std::vector<glm::vec2>& profile) {
    std::vector<std::vector<glm::vec2>> runs(1);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        // Only an exact repeat counts as a crease, and the repeated point opens the new run: A, B,
        // B, C becomes A, B and B, C. Both sides then compute their own normal at B.
        if (i > 0 && profile[i] == profile[i - 1])
            runs.emplace_back();
        runs.back().push_back(profile[i]);
    }
    return runs;
}

glm::vec2 profileNormal(const std::vector<glm::vec2>& run, std::size_t i) {
    // Inside a run the tangent spans both neighbours; at an end it uses the one there is, so
    // nothing is smoothed across a crease.
    glm::vec2 before = run[i > 0 ? i - 1 : i];
    glm::vec2 after = run[i + 1 < run.size() ? i + 1 : i];
    glm::vec2 tangent = after - before;
    // Turns the tangent clockwise: a profile going up, (0, 1), gives the outward normal (1, 0).
    // Profiles must therefore climb along their outer side.
    glm::vec2 n(tangent.y, -tangent.x);
    float length = glm::length(n);
    return length > 1e-12f ? n / length : glm::vec2(1.0f, 0.0f);
}

glm::vec3 revolve(glm::vec2 p, float angle) {
    return glm::vec3(p.x * std::cos(angle), p.y, -p.x * std::sin(angle));
}

glm::vec3 anyPerpendicular(glm::vec3 v) {
    // v must have unit length for the 0.9 test to work. It avoids crossing two nearly parallel
    // vectors, whose product would be too short to normalize.
    glm::vec3 other = std::fabs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(other, v));
}

} // namespace

void addRect(Mesh& mesh, glm::vec3 origin, glm::vec3 uAxis, glm::vec3 vAxis, UvRect uv) {
    glm::vec3 n = safeNormalize(glm::cross(uAxis, vAxis), glm::vec3(0, 1, 0));
    Vertex a{origin, n, uv.at(0, 0)};
    Vertex b{origin + uAxis, n, uv.at(1, 0)};
    Vertex c{origin + uAxis + vAxis, n, uv.at(1, 1)};
    Vertex d{origin + vAxis, n, uv.at(0, 1)};
    addQuad(mesh, a, b, c, d);
}

void addTwoSidedRect(Mesh& mesh, glm::vec3 origin, glm::vec3 uAxis, glm::vec3 vAxis, UvRect uv) {
    addRect(mesh, origin, uAxis, vAxis, uv);
    // Starting at the far end with uAxis reversed flips the normal, and the texture is not
    // mirrored when seen from behind.
    addRect(mesh, origin + uAxis, -uAxis, vAxis, uv);
}

void addBox(Mesh& mesh, glm::vec3 lo, glm::vec3 hi, UvRect uv, int faces, float worldScale) {
    glm::vec3 d = hi - lo;
    struct Face {
        BoxFace flag;
        glm::vec3 origin, uAxis, vAxis;
    };
    // In each row uAxis x vAxis points out of the box, as in front: x cross y is +z. This needs lo
    // below hi on every axis.
    const Face all[] = {
        {BoxRight, {hi.x, lo.y, hi.z}, {0, 0, -d.z}, {0, d.y, 0}},
        {BoxLeft, {lo.x, lo.y, lo.z}, {0, 0, d.z}, {0, d.y, 0}},
        {BoxFront, {lo.x, lo.y, hi.z}, {d.x, 0, 0}, {0, d.y, 0}},
        {BoxBack, {hi.x, lo.y, lo.z}, {-d.x, 0, 0}, {0, d.y, 0}},
        {BoxTop, {lo.x, hi.y, hi.z}, {d.x, 0, 0}, {0, 0, -d.z}},
        {BoxBottom, {lo.x, lo.y, lo.z}, {d.x, 0, 0}, {0, 0, d.z}},
    };
    for (const Face& f : all) {
        if (!(faces & f.flag))
            continue;
        UvRect faceUv = uv;
        // A positive worldScale replaces the given uv with world position, so textures run on
        // between adjoining boxes. A front face from x = 3 to 5 at scale 2 gets u from 1.5 to 2.5.
        if (worldScale > 0.0f) {
            glm::vec3 uDir = safeNormalize(f.uAxis, glm::vec3(1, 0, 0));
            glm::vec3 vDir = safeNormalize(f.vAxis, glm::vec3(0, 1, 0));
            glm::vec2 start(glm::dot(f.origin, uDir), glm::dot(f.origin, vDir));
            faceUv.min = start / worldScale;
            faceUv.max = faceUv.min + glm::vec2(glm::length(f.uAxis), glm::length(f.vAxis)) / worldScale;
        }
        addRect(mesh, f.origin, f.uAxis, f.vAxis, faceUv);
    }
}

void addRaisedPanel(Mesh& mesh, glm::vec3 origin, glm::vec3 uAxis, glm::vec3 vAxis, float inset, float raise,
                    float worldScale) {
    // There is no fallback here: the axes must be non-zero and not parallel, and worldScale must
    // not be zero.
    glm::vec3 u = glm::normalize(uAxis), v = glm::normalize(vAxis),
              n = glm::normalize(glm::cross(uAxis, vAxis));
    auto uvOf = [&](glm::vec3 p) { return glm::vec2(glm::dot(p, u), glm::dot(p, v)) / worldScale; };
    glm::vec3 top = origin + n * raise + (u + v) * inset;
    // The inset is taken from both ends, so a side of 1.0 with inset 0.1 leaves 0.8. It must stay
    // below half the shorter side, or the top turns inside out.
    glm::vec3 topU = uAxis - u * (2 * inset), topV = vAxis - v * (2 * inset);
    const glm::vec3 base[4] = {origin, origin + uAxis, origin + uAxis + vAxis, origin + vAxis};
    const glm::vec3 lifted[4] = {top, top + topU, top + topU + topV, top + topV};
    for (int k = 0; k < 4; ++k) {
        // The remainder joins the last corner back to the first, so four sloping sides surround
        // the top.
        glm::vec3 a = base[k], b = base[(k + 1) % 4], ta = lifted[k], tb = lifted[(k + 1) % 4];
        addFlatTriangle(mesh, a, b, tb, uvOf(a), uvOf(b), uvOf(tb));
        addFlatTriangle(mesh, a, tb, ta, uvOf(a), uvOf(tb), uvOf(ta));
    }
    addRect(mesh, top, topU, topV,
            {uvOf(top), uvOf(top) + glm::vec2(glm::length(topU), glm::length(topV)) / worldScale});
}

void addLathe(Mesh& mesh, const std::vector<glm::vec2>& profile, int segments, UvRect uv) {
    float totalLength = 0.0f;
    for (std::size_t i = 1; i < profile.size(); ++i)
        totalLength += glm::length(profile[i] - profile[i - 1]);
    // Without this return, an empty or single-point profile would lead to division by zero below.
    if (totalLength <= 0.0f)
        return;
    float walked = 0.0f;
    for (const auto& run : splitAtCreases(profile)) {
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            glm::vec2 n0 = profileNormal(run, i), n1 = profileNormal(run, i + 1);
            // Texture height follows the distance walked along the profile, not the point count:
            // pieces of length 1 and 3 meet at v = 0.25.
            float v0 = walked / totalLength;
            walked += glm::length(run[i + 1] - run[i]);
            float v1 = walked / totalLength;
            for (int j = 0; j < segments; ++j) {
                // The last s1 is 1 rather than 0, so the texture does not run backwards across the
                // closing segment.
                float s0 = float(j) / segments, s1 = float(j + 1) / segments;
                float a0 = twoPi * s0, a1 = twoPi * s1;
                Vertex a{revolve(run[i], a0), revolve(n0, a0), uv.at(s0, v0)};
                Vertex b{revolve(run[i], a1), revolve(n0, a1), uv.at(s1, v0)};
                Vertex c{revolve(run[i + 1], a1), revolve(n1, a1), uv.at(s1, v1)};
                Vertex d{revolve(run[i + 1], a0), revolve(n1, a0), uv.at(s0, v1)};
                addQuad(mesh, a, b, c, d);
            }
        }
    }
}

void addSurface(Mesh& mesh, const SurfaceFunction& point, int stepsS, int stepsT, UvRect uv) {
    auto normalAt = [&](float s, float t) {
        const float e = 1e-3f;
        // At a pole all s values meet in one point and dS would vanish, so the normal is sampled
        // slightly inside, at t from 0.002 to 0.998.
        float tc = std::clamp(t, 2 * e, 1 - 2 * e);
        // s is not clamped: point is also called just below 0 and just above 1 and has to continue
        // smoothly there.
        glm::vec3 dS = point(s + e, tc) - point(s - e, tc);
        glm::vec3 dT = point(s, tc + e) - point(s, tc - e);
        return safeNormalize(glm::cross(dS, dT), glm::vec3(0, 1, 0));
    };
    auto vertexAt = [&](int i, int j) {
        float s = float(i) / stepsS, t = float(j) / stepsT;
        // Every quad computes its four corners afresh, 20 calls of point in all. The function must
        // give equal results for equal input, or cracks open between quads.
        return Vertex{point(s, t), normalAt(s, t), uv.at(s, t)};
    };
    for (int j = 0; j < stepsT; ++j)
        for (int i = 0; i < stepsS; ++i)
            addQuad(mesh, vertexAt(i, j), vertexAt(i + 1, j), vertexAt(i + 1, j + 1), vertexAt(i, j + 1));
}

void addEllipsoid(Mesh& mesh, glm::vec3 centre, glm::vec3 radii, int slices, int stacks, UvRect uv,
                  const std::function<float(glm::vec3)>& bump) {
    addSurface(
        mesh,
        [&](float s, float t) {
            float phi = 3.14159265f * t, theta = twoPi * s;
            glm::vec3 dir(std::sin(phi) * std::cos(theta), -std::cos(phi), -std::sin(phi) * std::sin(theta));
            // An empty function means no bump. Otherwise the result scales the distance from the
            // centre in that direction.
            float scale = bump ? bump(dir) : 1.0f;
            return centre + radii * dir * scale;
        },
        slices, stacks, uv);
}

void addTube(Mesh& mesh, const std::vector<glm::vec3>& path, const std::vector<float>& radii, int sides,
             UvRect uv, bool caps) {
    const std::size_t count = path.size();
    // One point has no direction, so nothing is added. radii needs an entry for each path point.
    if (count < 2)
        return;
    std::vector<glm::vec3> tangents(count), normals(count);
    for (std::size_t i = 0; i < count; ++i) {
        glm::vec3 before = path[i > 0 ? i - 1 : i], after = path[i + 1 < count ? i + 1 : i];
        tangents[i] = safeNormalize(after - before, glm::vec3(0, 1, 0));
    }
    normals[0] = anyPerpendicular(tangents[0]);
    for (std::size_t i = 1; i < count; ++i) {
        // Carries the previous normal along and removes its part along the new tangent. Choosing a
        // fresh perpendicular at each ring could turn it suddenly and twist the tube. The fallback
        // serves a bend that leaves nothing of the old normal.
        glm::vec3 n = normals[i - 1] - tangents[i] * glm::dot(tangents[i], normals[i - 1]);
        normals[i] = safeNormalize(n, anyPerpendicular(tangents[i]));
    }
    auto ringVertex = [&](std::size_t i, int k) {
        float s = float(k) / sides, angle = twoPi * s;
        glm::vec3 binormal = glm::cross(tangents[i], normals[i]);
        glm::vec3 radial = normals[i] * std::cos(angle) + binormal * std::sin(angle);
        // The normal is purely radial and ignores any taper. v advances by point number, so
        // unevenly spaced points stretch the texture.
        return Vertex{path[i] + radial * radii[i], radial, uv.at(s, float(i) / (count - 1))};
    };
    for (std::size_t i = 0; i + 1 < count; ++i)
        for (int k = 0; k < sides; ++k)
            addQuad(mesh, ringVertex(i, k), ringVertex(i, k + 1), ringVertex(i + 1, k + 1),
                    ringVertex(i + 1, k));
    if (caps) {
        // The first cap faces backwards along the path so that both ends look outwards.
        addDisc(mesh, path.front(), -tangents.front(), normals.front(), radii.front(), sides, uv);
        addDisc(mesh, path.back(), tangents.back(), normals.back(), radii.back(), sides, uv);
    }
}

void addDisc(Mesh& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 up, float radius, int segments,
             UvRect uv) {
    glm::vec3 n = glm::normalize(normal);
    // up need not be at right angles to the normal; only its part in the disc's plane is used.
    glm::vec3 upInPlane = safeNormalize(up - n * glm::dot(up, n), anyPerpendicular(n));
    glm::vec3 right = glm::cross(upInPlane, n);
    Vertex middle{centre, n, uv.at(0.5f, 0.5f)};
    for (int k = 0; k < segments; ++k) {
        float a0 = twoPi * k / segments, a1 = twoPi * (k + 1) / segments;
        auto rim = [&](float a) {
            glm::vec3 p = centre + radius * (right * std::cos(a) + upInPlane * std::sin(a));
            // The rim maps to a circle inside the uv rectangle, so the rectangle's corners are not
            // shown.
            return Vertex{p, n, uv.at(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a))};
        };
        addTriangle(mesh, middle, rim(a0), rim(a1));
    }
}
