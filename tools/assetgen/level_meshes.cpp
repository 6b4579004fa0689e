#include "assetgen/level_meshes.h"

#include "assetgen/level_layout.h"
#include "assetgen/mesh.h"
#include "assetgen/primitives.h"
#include "scene/mesh_part.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

using namespace layout;

namespace {

// A straight run of wall: along x at z = fixed, or along z at x = fixed.
struct WallLine {
    bool alongZ;
    float fixed, from, to;
};

const WallLine wallLines[] = {
    {false, -8, -12, 4},  // south of rooms 3 and 4
    {false, 0, -12, 12},  // rooms 4|5, 3|2 and south of room 1
    {false, 8, -12, 12},  // rooms 5|6 and north of rooms 2 and 1
    {false, 16, -12, -4}, // north of room 6
    {true, -12, -8, 16},  // west of rooms 4, 5, 6
    {true, -4, -8, 16},   // rooms 3|4, 2|5 and east of room 6
    {true, 4, -8, 8},     // east of room 3, rooms 2|1
    {true, 12, 0, 8},     // east of room 1
};

struct Span {
    float from, to;
};

constexpr float frameWidth = 0.1f, frameDepth = 0.04f, frameBevel = 0.025f;
constexpr float skirtingHeight = 0.1f, skirtingDepth = 0.015f;

std::vector<Span> openingsIn(const WallLine& line) {
    std::vector<Span> openings;
    for (const Door& door : doors) {
        Doorway doorway = doorwayOf(door);
        if (doorway.alongZ == line.alongZ && doorway.plane == line.fixed && doorway.from >= line.from &&
            doorway.to <= line.to)
            openings.push_back({doorway.from, doorway.to});
    }
    std::sort(openings.begin(), openings.end(), [](Span a, Span b) { return a.from < b.from; });
    return openings;
}

// The two faces of a wall stand this far apart, each moved towards the room it faces: back to
// back in one plane they would tie in depth, and at a tie the face of the room behind the wall
// could win a pixel. Each face still reaches past its neighbours' planes, so corners stay closed.
constexpr float faceStandOff = 0.001f;

float facePlane(const WallLine& line, bool facesPositive) {
    return line.fixed + (facesPositive ? faceStandOff : -faceStandOff);
}

// One face of a piece of wall, the image placed by world position so that pieces join up.
void addWallFace(Mesh& mesh, const WallLine& line, Span span, float y0, float y1, bool facesPositive) {
    if (span.to - span.from <= 0.0f || y1 - y0 <= 0.0f)
        return;
    const float s = wallImageSize;
    const float plane = facePlane(line, facesPositive);
    glm::vec2 vRange(y0 / s, y1 / s);
    glm::vec3 up(0, y1 - y0, 0);
    glm::vec3 a = line.alongZ ? glm::vec3(plane, y0, span.from) : glm::vec3(span.from, y0, plane);
    glm::vec3 b = line.alongZ ? glm::vec3(plane, y0, span.to) : glm::vec3(span.to, y0, plane);
    // Faces +z and -x run from `from` to `to`; faces -z and +x the other way.
    if (facesPositive != line.alongZ)
        addRect(mesh, a, b - a, up, {{span.from / s, vRange.x}, {span.to / s, vRange.y}});
    else
        addRect(mesh, b, a - b, up, {{-span.to / s, vRange.x}, {-span.from / s, vRange.y}});
}

std::vector<const RiddleWallPlace*> riddleWallsOn(const WallLine& line, Span span, bool facesPositive) {
    std::vector<const RiddleWallPlace*> places;
    for (const RiddleWallPlace& place : riddleWallPlaces)
        if (place.alongZ == line.alongZ && place.fixed == line.fixed && place.facesPositive == facesPositive &&
            place.from >= span.from && place.to <= span.to)
            places.push_back(&place);
    std::sort(places.begin(), places.end(), [](auto* p, auto* q) { return p->from < q->from; });
    return places;
}

// A face round the area straight behind one riddle wall: a ring of eight triangles between the
// face's own corners and the hole's. No vertex is added on the face's outline, where it would
// stand on a neighbour's edge (the ceiling's, the floor's) and could leave single-pixel cracks.
// The hole is a part of its own (see riddleBackings), which the game draws without what the
// riddle wall hides from where the eye stands.
void addWallFaceWithHole(Mesh& mesh, const WallLine& line, Span span, float y0, float y1, bool facesPositive,
                         const RiddleWallPlace& place) {
    // Faces +z and -x run from `from` to `to`; in (u, y) with u = s or -s the ring turns
    // counter-clockwise seen from the side the face looks to.
    const bool forward = facesPositive != line.alongZ;
    const float sign = forward ? 1.0f : -1.0f;
    const float plane = facePlane(line, facesPositive);
    auto at = [&](glm::vec2 p) {
        float s = p.x * sign;
        return line.alongZ ? glm::vec3(plane, p.y, s) : glm::vec3(s, p.y, plane);
    };
    auto uvOf = [&](glm::vec2 p) { return p / wallImageSize; };
    auto corners = [&](float s0, float s1, float bottom, float top) {
        float u0 = std::min(s0 * sign, s1 * sign), u1 = std::max(s0 * sign, s1 * sign);
        return std::array<glm::vec2, 4>{{{u0, bottom}, {u1, bottom}, {u1, top}, {u0, top}}};
    };
    auto outer = corners(span.from, span.to, y0, y1);
    auto inner = corners(place.from, place.to, place.bottom, place.top);
    for (int k = 0; k < 4; ++k) {
        glm::vec2 o0 = outer[k], o1 = outer[(k + 1) % 4], i0 = inner[k], i1 = inner[(k + 1) % 4];
        addFlatTriangle(mesh, at(o0), at(o1), at(i1), uvOf(o0), uvOf(o1), uvOf(i1));
        addFlatTriangle(mesh, at(o0), at(i1), at(i0), uvOf(o0), uvOf(i1), uvOf(i0));
    }
}

// A face with the areas hidden behind riddle walls left out. Two riddle walls on one face hang
// in two rooms: the face is cut at the room border between them, where the ceilings and floors
// have vertices of their own.
void addWallFaceAround(Mesh& mesh, const WallLine& line, Span span, float y0, float y1, bool facesPositive) {
    std::vector<const RiddleWallPlace*> places = riddleWallsOn(line, span, facesPositive);
    float start = span.from;
    for (std::size_t i = 0; i < places.size(); ++i) {
        float end = i + 1 < places.size() ? (places[i]->to + places[i + 1]->from) * 0.5f : span.to;
        addWallFaceWithHole(mesh, line, {start, end}, y0, y1, facesPositive, *places[i]);
        start = end;
    }
    if (places.empty())
        addWallFace(mesh, line, span, y0, y1, facesPositive);
}

// One piece of wall, both faces.
void addWallPiece(Mesh& mesh, const WallLine& line, Span span, float y0, float y1) {
    addWallFaceAround(mesh, line, span, y0, y1, true);
    addWallFaceAround(mesh, line, span, y0, y1, false);
}

// A box straddling the wall's plane: `along` and `height` on the wall, `depth` to each side.
// With `bevel` > 0 each of its two broad faces carries a raised, bevelled moulding.
void addWallBox(Mesh& mesh, const WallLine& line, Span along, Span height, float depth, float bevel = 0.0f) {
    glm::vec3 lo = line.alongZ ? glm::vec3(line.fixed - depth, height.from, along.from)
                               : glm::vec3(along.from, height.from, line.fixed - depth);
    glm::vec3 hi = line.alongZ ? glm::vec3(line.fixed + depth, height.to, along.to)
                               : glm::vec3(along.to, height.to, line.fixed + depth);
    addBox(mesh, lo, hi, {}, BoxAll & ~BoxBottom, wallImageSize);
    if (bevel <= 0.0f)
        return;
    glm::vec3 up(0.0f, height.to - height.from, 0.0f);
    if (line.alongZ) {
        float length = along.to - along.from;
        addRaisedPanel(mesh, {hi.x, lo.y, hi.z}, {0, 0, -length}, up, bevel, bevel * 0.6f, wallImageSize);
        addRaisedPanel(mesh, {lo.x, lo.y, lo.z}, {0, 0, length}, up, bevel, bevel * 0.6f, wallImageSize);
    } else {
        float length = along.to - along.from;
        addRaisedPanel(mesh, {lo.x, lo.y, hi.z}, {length, 0, 0}, up, bevel, bevel * 0.6f, wallImageSize);
        addRaisedPanel(mesh, {hi.x, lo.y, lo.z}, {-length, 0, 0}, up, bevel, bevel * 0.6f, wallImageSize);
    }
}

// Door frames make the doors stand out from walls that share their plaster.
void addDoorFrame(Mesh& mesh, const WallLine& line, Span opening) {
    const float top = doorHeight + frameWidth;
    addWallBox(mesh, line, {opening.from - frameWidth, opening.from}, {0.0f, top}, frameDepth, frameBevel);
    addWallBox(mesh, line, {opening.to, opening.to + frameWidth}, {0.0f, top}, frameDepth, frameBevel);
    addWallBox(mesh, line, {opening.from - frameWidth, opening.to + frameWidth}, {doorHeight, top},
               frameDepth, frameBevel);
}

// Where rooms meet along a wall line: the ceilings and floors have vertices of their own there.
std::vector<float> roomBordersAlong(const WallLine& line) {
    std::vector<float> borders;
    for (const Area& room : rooms)
        for (float b : line.alongZ ? std::array<float, 2>{room.z0, room.z1} : std::array<float, 2>{room.x0, room.x1})
            if (b > line.from && b < line.to && std::find(borders.begin(), borders.end(), b) == borders.end())
                borders.push_back(b);
    std::sort(borders.begin(), borders.end());
    return borders;
}

// Spans cut where rooms meet, so that each piece of wall lies in one room on each side.
std::vector<Span> cutAtRoomBorders(const WallLine& line, Span span) {
    std::vector<Span> pieces;
    for (float border : roomBordersAlong(line))
        if (border > span.from && border < span.to) {
            pieces.push_back({span.from, border});
            span.from = border;
        }
    pieces.push_back(span);
    return pieces;
}

void addWallLine(Mesh& mesh, const WallLine& line) {
    float start = line.from;
    auto addSolid = [&](Span whole) {
        for (Span span : cutAtRoomBorders(line, whole)) {
            addWallPiece(mesh, line, span, 0.0f, ceilingHeight);
            addWallBox(mesh, line, span, {0.0f, skirtingHeight}, skirtingDepth);
        }
    };
    for (Span opening : openingsIn(line)) {
        addSolid({start, opening.from});
        addWallPiece(mesh, line, opening, doorHeight, ceilingHeight); // the lintel
        addDoorFrame(mesh, line, opening);
        start = opening.to;
    }
    addSolid({start, line.to});
}

// A horizontal rectangle at height y facing up or down, its image placed by world position.
void addLevelRect(Mesh& mesh, const Area& area, float y, bool facingUp) {
    const float s = wallImageSize;
    if (facingUp)
        addRect(mesh, {area.x0, y, area.z1}, {area.x1 - area.x0, 0, 0}, {0, 0, area.z0 - area.z1},
                {{area.x0 / s, -area.z1 / s}, {area.x1 / s, -area.z0 / s}});
    else
        addRect(mesh, {area.x0, y, area.z0}, {area.x1 - area.x0, 0, 0}, {0, 0, area.z1 - area.z0},
                {{area.x0 / s, area.z0 / s}, {area.x1 / s, area.z1 / s}});
}

// A bevelled panel on a door face, `side` +1 for the +z face and -1 for the -z face.
void addDoorPanel(Mesh& mesh, float x0, float x1, float y0, float y1, float side) {
    const float face = doorThickness * 0.5f;
    glm::vec3 up(0.0f, y1 - y0, 0.0f);
    if (side > 0)
        addRaisedPanel(mesh, {x0, y0, face}, {x1 - x0, 0, 0}, up, 0.04f, 0.018f, wallImageSize);
    else
        addRaisedPanel(mesh, {x1, y0, -face}, {x0 - x1, 0, 0}, up, 0.04f, 0.018f, wallImageSize);
}

void addDoorHandle(Mesh& mesh, float x, float y, float side) {
    const float face = doorThickness * 0.5f;
    float plate0 = side > 0 ? face : -face - 0.008f, plate1 = side > 0 ? face + 0.008f : -face;
    addBox(mesh, {x - 0.035f, y - 0.12f, plate0}, {x + 0.035f, y + 0.09f, plate1},
           {{0.0f, 0.0f}, {0.05f, 0.1f}});
    float z0 = side > 0 ? face : -face - 0.05f, z1 = side > 0 ? face + 0.05f : -face;
    addBox(mesh, {x - 0.025f, y - 0.04f, z0}, {x + 0.025f, y + 0.04f, z1}, {{0.0f, 0.0f}, {0.05f, 0.05f}});
    float lz0 = side > 0 ? face + 0.035f : -face - 0.06f, lz1 = lz0 + 0.025f;
    addBox(mesh, {x - 0.13f, y - 0.015f, lz0}, {x + 0.02f, y + 0.015f, lz1}, {{0.0f, 0.0f}, {0.05f, 0.05f}});
}

// door2Mesh: the panel in the plane z = 0 from x = doorNear to doorFar, the hinge at the origin.
Mesh doorAlongX() {
    Mesh mesh;
    const float half = doorThickness * 0.5f;
    addBox(mesh, {doorNear, 0.0f, -half}, {doorFar, doorHeight, half}, {}, BoxAll, wallImageSize);
    for (float side : {1.0f, -1.0f}) {
        addDoorPanel(mesh, doorNear + 0.17f, doorFar - 0.17f, 0.2f, 1.05f, side);
        addDoorPanel(mesh, doorNear + 0.17f, doorFar - 0.17f, 1.3f, 2.4f, side);
        addDoorHandle(mesh, doorFar - 0.12f, 1.17f, side);
    }
    return mesh;
}

} // namespace

namespace {

bool insideArea(const Area& area, glm::vec3 p, float margin) {
    return p.x > area.x0 + margin && p.x < area.x1 - margin && p.z > area.z0 + margin && p.z < area.z1 - margin;
}

// The renderer's cells: the six rooms, then the corridor behind the last door.
std::vector<Area> cellAreas() {
    std::vector<Area> cells(rooms.begin(), rooms.end());
    cells.push_back(exitCorridor);
    return cells;
}

// The part a triangle of the shell belongs to, judged a little in front of its middle: the
// cell it faces into; "anywhere" near a border between cells (door frames, doorways), seen
// from both sides; collision-only where it faces out of the level.
std::string partOfTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const float inFront = 0.2f, borderMargin = 0.1f;
    glm::vec3 middle = (a.position + b.position + c.position) / 3.0f;
    glm::vec3 p = middle + glm::normalize(a.normal + b.normal + c.normal) * inFront;
    std::vector<Area> cells = cellAreas();
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
        if (insideArea(cells[cell], p, borderMargin))
            return cellPartName(int(cell));
    for (const Area& area : cells)
        if (insideArea(area, p, -borderMargin))
            return "anywhere";
    return collisionPartName;
}

// The triangles grouped by part, each group in its original order: triangles seen from anywhere,
// then each cell's, then those only the physics needs. A model file names each part once.
Mesh namedByCell(const Mesh& mesh) {
    std::vector<std::string> order{"anywhere"};
    for (int cell = 0; cell < int(cellAreas().size()); ++cell)
        order.push_back(cellPartName(cell));
    order.push_back(collisionPartName);
    Mesh named;
    for (const std::string& name : order) {
        std::size_t start = named.vertices.size();
        for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
            const Vertex* t = &mesh.vertices[i];
            if (partOfTriangle(t[0], t[1], t[2]) == name)
                named.vertices.insert(named.vertices.end(), t, t + 3);
        }
        if (named.vertices.size() > start)
            named.parts.push_back({start, name});
    }
    return named;
}

// The wall straight behind each riddle wall, in the rooms' order, each a part of its own; its
// corners are the corners of the hole in the face around it.
Mesh riddleBackings() {
    Mesh mesh;
    for (std::size_t room = 0; room < riddleWallPlaces.size(); ++room) {
        const RiddleWallPlace& place = riddleWallPlaces[room];
        startPart(mesh, riddleBackingPartName(int(room)));
        addWallFace(mesh, {place.alongZ, place.fixed, place.from, place.to}, {place.from, place.to}, place.bottom,
                    place.top, place.facesPositive);
    }
    return mesh;
}

} // namespace

Mesh levelShellMesh() {
    Mesh mesh;
    for (const WallLine& line : wallLines)
        addWallLine(mesh, line);
    Mesh named = namedByCell(mesh);
    appendMesh(named, riddleBackings());
    return named;
}

// Each room's ceiling is a part named for its cell, so the ceilings of rooms that cannot be seen
// are left out like the rest of those rooms (they were a tenth of a layer, hidden, in the average
// walkthrough frame).
Mesh ceilingMesh() {
    Mesh mesh;
    for (std::size_t room = 0; room < rooms.size(); ++room) {
        startPart(mesh, cellPartName(int(room)));
        addLevelRect(mesh, rooms[room], ceilingHeight, false);
    }
    return mesh;
}

Mesh roomFloorMesh(int room) {
    Mesh mesh;
    addLevelRect(mesh, rooms[room - 1], 0.0f, true);
    return mesh;
}

Mesh exitFloorMesh() {
    Mesh mesh;
    addLevelRect(mesh, exitCorridor, 0.0f, true);
    return mesh;
}

Mesh exitWallsMesh() {
    Mesh mesh;
    const Area& c = exitCorridor;
    addWallPiece(mesh, {false, c.z0, c.x0, c.x1}, {c.x0, c.x1}, 0.0f, ceilingHeight);
    addWallPiece(mesh, {false, c.z1, c.x0, c.x1}, {c.x0, c.x1}, 0.0f, ceilingHeight);
    addLevelRect(mesh, c, ceilingHeight, false);
    return mesh;
}

Mesh exitPlaneMesh() {
    Mesh mesh;
    const Area& c = exitCorridor;
    addRect(mesh, {c.x0, 0.0f, c.z1}, {0.0f, 0.0f, c.z0 - c.z1}, {0.0f, ceilingHeight, 0.0f}); // faces +x
    return mesh;
}

Mesh doorMesh(bool alongZ) {
    Mesh mesh = doorAlongX();
    if (!alongZ)
        return mesh;
    // A quarter turn about y takes the panel from +x to -z, its hinge still at the origin.
    return transformed(mesh, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0)));
}

Mesh riddleWallMesh(bool alongZ) {
    // About 6 wide and 2.5 high; each face shows the writing unmirrored to whoever faces it.
    Mesh mesh;
    if (alongZ)
        addTwoSidedRect(mesh, {0.0f, 0.1f, 3.0f}, {0.0f, 0.0f, -6.0f}, {0.0f, 2.5f, 0.0f});
    else
        addTwoSidedRect(mesh, {3.0f, 0.1f, 0.0f}, {-6.0f, 0.0f, 0.0f}, {0.0f, 2.5f, 0.0f});
    return mesh;
}
