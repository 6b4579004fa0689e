#pragma once
// The wall straight behind each riddle wall. A riddle wall hangs a little in front of its wall,
// so how much of the wall it hides depends on where the eye stands: from in front nearly all of
// it, at a grazing angle less. Every hidden fragment costs as much as a seen one on the software
// renderer, so each frame the part hidden from the eye is left out and only a ring round it drawn.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "gl/gl.h"
#include "render/room_visibility.h"
#include "scene/level.h"

// An axis-aligned rectangle lying across one axis.
struct FlatRect {
    int axis = 0;       // the rectangle lies across x (0), y (1) or z (2)
    float plane = 0.0f; // at this coordinate on that axis
    glm::vec2 lo{0.0f}, hi{0.0f}; // its extent along the two other axes, in order
};

bool isEmpty(const FlatRect& rect);

// The rectangle holding the points, or an empty one where they do not lie across an axis.
FlatRect flatRectAround(const std::vector<glm::vec3>& points);

// The rectangle a flat object lies in where it stands now, in world coordinates.
FlatRect flatRectOf(const tovu::scene::LoadedObject& object);

// The part of `backing` that `panel`, hanging in front of it, hides from `eye`, with each side
// moved in by `margin`; empty where the eye is not in front of the panel or it hides nothing.
FlatRect hiddenPart(const FlatRect& backing, const FlatRect& panel, glm::vec3 eye, float margin);

// Triangles covering `outer` but not `inner`, which lies inside it: eight, in a ring, or the two
// of `outer` where `inner` is empty. Each triangle turns counter-clockwise seen from the side
// `facing` points to.
std::vector<std::array<glm::vec3, 3>> ringTriangles(const FlatRect& outer, const FlatRect& inner, glm::vec3 facing);

// One backing as read from the level shell's parts (see the source).
struct Backing;

// The backings of one level with the buffer they are drawn from; each renderer keeps its own.
class RiddleWallBackings {
  public:
    // Reads the backings from the level shell's parts and pairs each with its room's riddle wall.
    // The GL context must be current.
    explicit RiddleWallBackings(const Level& level);
    ~RiddleWallBackings();
    RiddleWallBackings(const RiddleWallBackings&) = delete;
    RiddleWallBackings& operator=(const RiddleWallBackings&) = delete;

    // Draws the backings of the rooms that can be seen, with the program, texture and matrices the
    // shell was just drawn with. With `leaveOutHidden` off, the hidden parts are drawn as well, in
    // the same triangles, so that the picture can be compared.
    void draw(const Level& level, glm::vec3 eye, const RoomVisibility& visibility, bool leaveOutHidden) const;

  private:
    std::vector<Backing> backings;
    GLuint vertexArray = 0, vertexBuffer = 0;
};
