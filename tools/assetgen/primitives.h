#pragma once
// Building blocks for the models: flat panels, boxes, surfaces of revolution, parametric
// surfaces and tubes. Every builder appends triangles that face outwards (counter-clockwise
// seen from outside) and maps texture coordinates into the given rectangle of the image.
#include "assetgen/mesh.h"

#include <functional>
#include <vector>

// A rectangle of texture space; (0,0)-(1,1) is the whole image, v = 0 its bottom row.
struct UvRect {
    glm::vec2 min{0.0f, 0.0f};
    glm::vec2 max{1.0f, 1.0f};
    glm::vec2 at(float s, float t) const { return min + (max - min) * glm::vec2(s, t); }
};

// A rectangle from origin spanning uAxis and vAxis, facing cross(uAxis, vAxis); the image's u
// runs along uAxis and v along vAxis.
void addRect(Mesh& mesh, glm::vec3 origin, glm::vec3 uAxis, glm::vec3 vAxis, UvRect uv = {});

// The same rectangle seen from both sides, each side with an unmirrored image.
void addTwoSidedRect(Mesh& mesh, glm::vec3 origin, glm::vec3 uAxis, glm::vec3 vAxis, UvRect uv = {});

enum BoxFace {
    BoxRight = 1,
    BoxLeft = 2,
    BoxTop = 4,
    BoxBottom = 8,
    BoxFront = 16,
    BoxBack = 32,
    BoxAll = 63
};

// An axis-aligned box; every face present in `faces` shows the whole rectangle `uv`, upright
// for the side faces (front is +z). With `worldScale` > 0 the faces are mapped by their size
// instead (one image per worldScale units, repeating).
void addBox(Mesh& mesh, glm::vec3 min, glm::vec3 max, UvRect uv = {}, int faces = BoxAll,
            float worldScale = 0.0f);

// A raised panel with sloping sides on the rectangle (origin, uAxis, vAxis): its top is inset by
// `inset` on every side and lifted by `raise` towards cross(uAxis, vAxis). The image is placed
// by position, one repeat per `worldScale` units along the two axes.
void addRaisedPanel(Mesh& mesh, glm::vec3 origin, glm::vec3 uAxis, glm::vec3 vAxis, float inset, float raise,
                    float worldScale);

// A surface of revolution about the y axis. `profile` holds (radius, y) from one end to the
// other; a point repeated twice in a row is a crease (the normals do not blend across it).
// u runs once around, v along the profile's length. The surface faces away from the axis when
// the profile climbs, towards it when the profile descends (an inner wall).
void addLathe(Mesh& mesh, const std::vector<glm::vec2>& profile, int segments, UvRect uv = {});

// A surface point(s, t) for s, t in [0, 1]; s runs to the right seen from outside, t upwards.
// Normals come from the surface itself; s wraps round when `closedInS`.
using SurfaceFunction = std::function<glm::vec3(float s, float t)>;
void addSurface(Mesh& mesh, const SurfaceFunction& point, int stepsS, int stepsT, UvRect uv = {});

// An ellipsoid about `centre`; `bump` (may be empty) scales the radius in a direction.
void addEllipsoid(Mesh& mesh, glm::vec3 centre, glm::vec3 radii, int slices, int stacks, UvRect uv = {},
                  const std::function<float(glm::vec3 direction)>& bump = {});

// A tube along `path` with one radius per path point, closed with flat caps when `caps`.
void addTube(Mesh& mesh, const std::vector<glm::vec3>& path, const std::vector<float>& radii, int sides,
             UvRect uv = {}, bool caps = true);

// A flat disc facing `normal`, its image mapped from the square around it (`uv` covers the
// disc's bounding square, with `up` as the image's v direction).
void addDisc(Mesh& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 up, float radius, int segments,
             UvRect uv = {});
