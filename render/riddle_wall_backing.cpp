#include "render/riddle_wall_backing.h"
#include "gl/gl.h"
#include "render/room_spot_lights.h"
#include "render/room_visibility.h"
#include "scene/mesh_part.h"
#include "scene/level.h"

#include <algorithm>
#include <cmath>

namespace {

// Flatter than this across an axis counts as lying in a plane.
constexpr float flatness = 1e-3f;
// Where the hidden part is left out, the ring still reaches this far under the riddle wall's
// edges: on screen at least a few tenths of a pixel, even from the far end of the level.
constexpr float hiddenMargin = 0.02f;
// Nearer to its riddle wall than this the eye is never (the player's capsule keeps it further
// off); the whole backing is drawn rather than trusting a view that close.
constexpr float nearestEye = 0.3f;

// The two axes that span the plane, in rising order: axis 1 gives 0 and 2. A FlatRect's x and y
// follow this order, so all conversions between plane and space have to use it.
std::array<int, 2> otherAxes(int axis) {
    return axis == 0 ? std::array<int, 2>{1, 2} : axis == 1 ? std::array<int, 2>{0, 2} : std::array<int, 2>{0, 1};
}

// Puts the dropped coordinate back: on axis 0 at plane 5, (2, 3) becomes the point (5, 2, 3).
glm::vec3 pointOf(const FlatRect& rect, glm::vec2 along) {
    std::array<int, 2> other = otherAxes(rect.axis);
    glm::vec3 point(0.0f);
    point[rect.axis] = rect.plane;
    point[other[0]] = along.x;
    point[other[1]] = along.y;
    return point;
}

// makeBuffers describes this layout to OpenGL through offsetof and sizeof; the field types must
// keep matching the component counts given there.
struct BackingVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Image coordinates on the backing's plane, an affine map taken from one of its triangles.
struct PlaneUv {
    // One corner of the triangle in plane coordinates, and the image coordinates at that same
    // corner.
    glm::vec2 origin{0.0f}, uvOrigin{0.0f};
    glm::mat2 toUv{1.0f}; // from plane offsets to image offsets

    glm::vec2 at(glm::vec2 along) const { return uvOrigin + toUv * (along - origin); }
};

} // namespace

struct Backing {
    int room = 0;
    // rect and panel are in world space, the same space as the eye they are compared with.
    FlatRect rect;
    FlatRect panel; // the room's riddle wall, which never moves; empty without one
    glm::vec3 normal{0.0f};
    PlaneUv uv;
};

namespace {

// Solves for the matrix that turns the triangle's two edges into its two image edges. With corners
// (0,0), (2,0), (0,4) and image points (0,0), (1,0), (0,1) it scales by 0.5 and 0.25, so (1, 2)
// maps to (0.5, 0.5).
PlaneUv planeUvOf(const tovu::scene::LoadedObject& shell, const MeshPart& part, int axis) {
    std::array<int, 2> other = otherAxes(axis);
    glm::vec2 p[3], t[3];
    for (int k = 0; k < 3; ++k) {
        unsigned short index = shell.indices[part.firstIndex + std::size_t(k)];
        p[k] = {shell.positions[index][other[0]], shell.positions[index][other[1]]};
        // A vertex without image coordinates counts as (0, 0).
        t[k] = index < shell.uvs.size() ? shell.uvs[index] : glm::vec2(0.0f);
    }
    glm::mat2 along(p[1] - p[0], p[2] - p[0]);
    glm::mat2 image(t[1] - t[0], t[2] - t[0]);
    PlaneUv uv;
    uv.origin = p[0];
    uv.uvOrigin = t[0];
    // The determinant is twice the triangle's signed area. Near zero the edges have no usable
    // inverse, and toUv stays the identity.
    if (std::abs(glm::determinant(along)) > 1e-8f)
        uv.toUv = image * glm::inverse(along);
    return uv;
}

// Fills the backing from one part of the shell. Returns false, and the part is then left out, when
// its indices run past the arrays or its corners do not form a flat rectangle with some area.
bool readBacking(const tovu::scene::LoadedObject& shell, const MeshPart& part, Backing& backing) {
    if (part.indexCount < 3 || part.firstIndex + part.indexCount > shell.indices.size())
        return false;
    std::vector<glm::vec3> corners;
    for (std::size_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
        unsigned short index = shell.indices[i];
        if (index >= shell.positions.size() || index >= shell.normals.size())
            return false;
        corners.push_back(glm::vec3(shell.modelMatrix * glm::vec4(shell.positions[index], 1.0f)));
    }
    backing.room = roomOfRiddleBacking(part.name);
    backing.rect = flatRectAround(corners);
    if (isEmpty(backing.rect))
        return false;
    // The part is flat, so its first vertex's normal stands for the whole of it.
    backing.normal = glm::normalize(glm::mat3(shell.modelMatrix) * shell.normals[shell.indices[part.firstIndex]]);
    backing.uv = planeUvOf(shell, part, backing.rect.axis);
    return true;
}

const tovu::scene::LoadedObject* riddleWallOfRoom(const Level& level, int room) {
    const RoomSpotLights& rooms = roomSpotLights();
    if (room < 0 || room >= int(rooms.size()))
        return nullptr;
    return riddleWallOf(level, rooms[std::size_t(room)]);
}

// The triangles come in world space, but the shader will apply the shell's model matrix. toShell
// is that matrix's inverse, so the two cancel and the corners land where they were computed.
void addTriangles(std::vector<BackingVertex>& vertices, const Backing& backing,
                  const std::vector<std::array<glm::vec3, 3>>& triangles, const glm::mat4& toShell) {
    std::array<int, 2> other = otherAxes(backing.rect.axis);
    for (const auto& triangle : triangles)
        for (const glm::vec3& corner : triangle) {
            glm::vec2 along(corner[other[0]], corner[other[1]]);
            vertices.push_back({glm::vec3(toShell * glm::vec4(corner, 1.0f)), backing.normal, backing.uv.at(along)});
        }
}

void makeBuffers(GLuint& vertexArray, GLuint& vertexBuffer) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The locations every object program shares: position, normal, image coordinates.
    const GLsizei stride = sizeof(BackingVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BackingVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BackingVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BackingVertex, uv)));
    glBindVertexArray(0);
}

} // namespace

bool isEmpty(const FlatRect& rect) {
    // Zero width or height counts as empty. Written as a negation so that a NaN bound is empty
    // too.
    return !(rect.lo.x < rect.hi.x && rect.lo.y < rect.hi.y);
}

// Takes the thinnest axis of the bounding box as the plane's axis. Points spanning 4 in x and 3 in
// y at z = 5 give axis 2, plane 5, lo (0, 0) and hi (4, 3) if they start at the origin. No points,
// or a box thicker than flatness, give the default rectangle.
FlatRect flatRectAround(const std::vector<glm::vec3>& points) {
    FlatRect rect;
    if (points.empty())
        return rect;
    glm::vec3 lo = points[0], hi = points[0];
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::vec3 extent = hi - lo;
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (extent[k] < extent[axis])
            axis = k;
    if (extent[axis] > flatness)
        return rect;
    std::array<int, 2> other = otherAxes(axis);
    rect.axis = axis;
    // The middle of what little thickness there is.
    rect.plane = (lo[axis] + hi[axis]) * 0.5f;
    rect.lo = {lo[other[0]], lo[other[1]]};
    rect.hi = {hi[other[0]], hi[other[1]]};
    return rect;
}

FlatRect flatRectOf(const tovu::scene::LoadedObject& object) {
    std::vector<glm::vec3> points;
    for (const glm::vec3& p : object.positions)
        points.push_back(glm::vec3(object.modelMatrix * glm::vec4(p, 1.0f)));
    return flatRectAround(points);
}

// Finds the rectangle of the backing that the panel hides, by projecting the panel's edges from
// the eye. An empty result means nothing may be left out, as when the panel is missing or lies
// across another axis.
FlatRect hiddenPart(const FlatRect& backing, const FlatRect& panel, glm::vec3 eye, float margin) {
    FlatRect hidden{backing.axis, backing.plane, backing.lo, backing.lo}; // empty
    if (panel.axis != backing.axis || isEmpty(panel) || isEmpty(backing))
        return hidden;
    // Signed distances along the axis: a positive product means panel and wall are on the same
    // side of the eye.
    float eyeToPanel = panel.plane - eye[backing.axis];
    float eyeToWall = backing.plane - eye[backing.axis];
    // In front: the panel between the eye and the wall, and the eye not right up against it.
    if (std::abs(eyeToPanel) < nearestEye || eyeToPanel * eyeToWall <= 0.0f || std::abs(eyeToWall) <= std::abs(eyeToPanel))
        return hidden;
    // Seen from the eye, the panel's outline lands on the wall's plane this much larger.
    float scale = eyeToWall / eyeToPanel;
    std::array<int, 2> other = otherAxes(backing.axis);
    glm::vec2 from(eye[other[0]], eye[other[1]]);
    // With the eye at 0, the panel at 4 and the wall at 5, the scale is 1.25: a panel edge 2 to
    // the side of the eye hides the wall out to 2.5.
    glm::vec2 lo = from + (panel.lo - from) * scale, hi = from + (panel.hi - from) * scale;
    // Clipping comes before the margin, so the hidden part stays inside the backing by the margin
    // on all sides, and the ring around it keeps some width even where the panel reaches past the
    // wall.
    hidden.lo = glm::max(lo, backing.lo) + margin;
    hidden.hi = glm::min(hi, backing.hi) - margin;
    // The margin can turn a narrow rectangle inside out; it is folded to a point so that no
    // inverted one is returned.
    if (isEmpty(hidden))
        hidden.hi = hidden.lo;
    return hidden;
}

// Splits outer minus inner into triangles. Both rectangles list their corners in the same order,
// so corner k of one faces corner k of the other. A filled rectangle takes two triangles, a ring
// eight.
std::vector<std::array<glm::vec3, 3>> ringTriangles(const FlatRect& outer, const FlatRect& inner, glm::vec3 facing) {
    auto cornersOf = [](const FlatRect& r) {
        return std::array<glm::vec3, 4>{pointOf(r, r.lo), pointOf(r, {r.hi.x, r.lo.y}), pointOf(r, r.hi),
                                        pointOf(r, {r.lo.x, r.hi.y})};
    };
    std::array<glm::vec3, 4> o = cornersOf(outer);
    std::vector<std::array<glm::vec3, 3>> triangles;
    if (isEmpty(inner)) {
        triangles = {{o[0], o[1], o[2]}, {o[0], o[2], o[3]}};
    } else {
        std::array<glm::vec3, 4> i = cornersOf(inner);
        // Each side of the ring is a strip between two neighbouring corners, cut into two
        // triangles; the last side wraps round to corner 0.
        for (int k = 0; k < 4; ++k) {
            int next = (k + 1) % 4;
            triangles.push_back({o[k], o[next], i[next]});
            triangles.push_back({o[k], i[next], i[k]});
        }
    }
    // The corner order alone does not fix the winding: on axis 1, x cross z points to -y.
    // Triangles facing against the wanted direction have two corners swapped, or face culling
    // would drop them.
    for (auto& t : triangles)
        if (glm::dot(glm::cross(t[1] - t[0], t[2] - t[0]), facing) < 0.0f)
            std::swap(t[1], t[2]);
    return triangles;
}

RiddleWallBackings::RiddleWallBackings(const Level& level) {
    const LoadedObject* levelShell = level.levelShell;
    if (!levelShell)
        return;
    for (const MeshPart& part : levelShell->parts) {
        Backing backing;
        if (roomOfRiddleBacking(part.name) < 0 || !readBacking(*levelShell, part, backing))
            continue;
        if (const tovu::scene::LoadedObject* wall = riddleWallOfRoom(level, backing.room))
            backing.panel = flatRectOf(*wall);
        backings.push_back(backing);
    }
    if (!backings.empty())
        makeBuffers(vertexArray, vertexBuffer);
}

RiddleWallBackings::~RiddleWallBackings() {
    if (vertexBuffer)
        glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray)
        glDeleteVertexArrays(1, &vertexArray);
}

void RiddleWallBackings::draw(const Level& level, glm::vec3 eye, const RoomVisibility& visibility,
                              bool leaveOutHidden) const {
    const LoadedObject* levelShell = level.levelShell;
    if (backings.empty() || !levelShell || vertexArray == 0)
        return;
    glm::mat4 toShell = glm::inverse(levelShell->modelMatrix);
    std::vector<BackingVertex> vertices;
    for (const Backing& backing : backings) {
        if (!visibility.cellCanBeSeen(backing.room))
            continue;
        FlatRect hidden = hiddenPart(backing.rect, backing.panel, eye, hiddenMargin);
        addTriangles(vertices, backing, ringTriangles(backing.rect, hidden, backing.normal), toShell);
        if (!leaveOutHidden && !isEmpty(hidden))
            addTriangles(vertices, backing, ringTriangles(hidden, FlatRect{}, backing.normal), toShell);
    }
    if (vertices.empty())
        return;
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(BackingVertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    glBindVertexArray(0);
}
