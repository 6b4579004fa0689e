/*
 * Draws one frame of the running game out of global state. The visible cells are settled first;
 * then come the riddle walls and floors, the objects, doors, ceiling and exit, the physics lines
 * while B is held, the blended glass and at last the text. The object draws end in drawWith, and
 * most pass mayShow on the way, which drops what cannot be seen. Texture bindings and blending
 * carry over from one draw to the next, so the order of the calls matters.
 */
#include "render/frame.h"
#include "render/debug_drawer.h"
#include "render/frame_rate_text.h"
#include "render/hud_layout.h"
#include "platform/globals.h"
#include "platform/platform.h"
#include "physics/physics_world.h"
#include "gl/gl.h"
#include "render/riddle_wall_backing.h"
#include "render/room_spot_lights.h"
#include "render/room_visibility.h"
#include "gl/shader_program.h"
#include "render/shadow_pass.h"
#include "render/solid_box_cover.h"
#include "render/text_renderer.h"
#include "gl/texture.h"
#include "gl/uniforms.h"
#include "scene/scene.h"

namespace {

const glm::vec3 modeLineColour(0.0f, 1.0f, 0.0f);
const glm::vec3 statusColour(0.3f, 0.7f, 0.9f);
const glm::vec3 hintColour(1.0f, 1.0f, 1.0f);
const glm::vec3 spotLightUp(0.0f, 1.0f, 0.0f);

// Program, matrices and light of a draw; the texture units are the caller's.
void drawWith(const ShaderProgram& program, LoadedObject* object, const glm::mat4& model) {
    // The callers have already put the program in use.
    setUniform(program, "modelMatrix", model);
    setUniform(program, "viewMatrix", physicsWorld->getViewMatrix());
    setUniform(program, "projectionMatrix", physicsWorld->getProjectionMatrix());
    setUniform(program, "LightPosition_worldspace", lightPosition);
    drawSeenParts(*object);
}

// A texture that is missing leaves unit 0 as it is.
void plainDraw(LoadedObject* object, Texture* texture, const ShaderProgram& program, const glm::mat4& model) {
    // Unit 0 is where colorTexture is pointed below, so the texture has to be bound there.
    if (texture)
        texture->bind(0);
    program.use();
    setUniform(program, "colorTexture", 0);
    drawWith(program, object, model);
}

// Whether the object is drawn at its own matrix this frame: in a room that can be seen, and not
// wholly hidden behind the steps and riddle cubes.
bool mayShow(const LoadedObject* object) {
    return object && canBeSeen(object) && !solidBoxesHide(*object);
}

// mayShow judges the object at its own matrix and also turns away null. A draw at another matrix,
// such as a door's, goes straight to the overload above.
void plainDraw(LoadedObject* object, Texture* texture) {
    if (mayShow(object))
        plainDraw(object, texture, *normalsProgram, object->modelMatrix);
}

// The null check cannot be left to mayShow, because getTexture is called on the object before that
// test is reached.
void plainDraw(LoadedObject* object) {
    if (object)
        plainDraw(object, object->getTexture());
}

// The object's own image goes to unit 0 and the normal map to unit 1. normalMap must not be null;
// the object and its own texture may be.
void normalMappedDraw(LoadedObject* object, Texture* normalMap) {
    if (!mayShow(object))
        return;
    if (Texture* texture = object->getTexture())
        texture->bind(0);
    normals1Program->use();
    setUniform(*normals1Program, "colorTexture", 0);
    normalMap->bind(1);
    setUniform(*normals1Program, "normalTexture", 1);
    drawWith(*normals1Program, object, object->modelMatrix);
}

// No texture of its own: unit 0 keeps whatever the previous draw bound.
void untexturedDraw(LoadedObject* object, const ShaderProgram& program) {
    program.use();
    setUniform(program, "colorTexture", 0);
    drawWith(program, object, object->modelMatrix);
}

// Stays in force for later draws until renderFrame turns blending off at its end.
void enableTextBlending() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// A room whose spot light is active gets its wall and floor from spotLightPass, with shadows; any
// other visible room gets them from plainDraw. Either way the covered rectangle goes along.
void drawRooms() {
    glm::vec3 camera = physicsWorld->getCameraPosition();
    for (const RoomSpotLight& room : roomSpotLights()) {
        if (!cellCanBeSeen(room.floorIndex))
            continue;
        LoadedObject* wall = *room.riddleWall;
        LoadedObject* floor = floorObjects[std::size_t(room.floorIndex)];
        // Both are drawn before the steps and the riddle cubes, which may cover much of them.
        PixelRect wallCovered = wall ? solidBoxCoverOf(*wall) : PixelRect{};
        PixelRect floorCovered = floor ? solidBoxCoverOf(*floor) : PixelRect{};
        if (spotLightActive(room, camera)) {
            // Gathered once per room, since wall and floor share the casters and differ only in
            // light position and cover.
            std::vector<tovu::scene::SceneObject*> casters = shadowCastersOf(room);
            spotLightPass(wall, room.wallLightPosition, room.toLight, spotLightUp, casters, wallCovered);
            spotLightPass(floor, room.floorLightPosition, room.toLight, spotLightUp, casters, floorCovered);
        } else {
            glViewport(0, 0, screenWidth, screenHeight);
            // A null wall or floor needs no test here: its cover is the default rectangle and
            // plainDraw returns at once.
            drawAround(wallCovered, screenWidth, screenHeight, [wall] { plainDraw(wall); });
            drawAround(floorCovered, screenWidth, screenHeight, [floor] { plainDraw(floor, floorTexture); });
        }
    }
}

void drawList(const std::vector<LoadedObject*>& objects) {
    for (LoadedObject* object : objects)
        plainDraw(object);
}

void drawObjects() {
    drawList(riddleCubeObjects);
    drawList(furnitureObjects);
    drawList(decorationObjects);
    drawList(stepObjects);
    // The stars need their own null check because triggered is read before plainDraw could make
    // one.
    for (LoadedObject* star : starObjects)
        if (star && !star->triggered) // collected stars vanish
            plainDraw(star);

    normalMappedDraw(tree, barkNormalTexture);
    normalMappedDraw(vase, carvedNormalTexture);
    plainDraw(ball);
    normalMappedDraw(sodaCan, sodaCanNormalTexture);
    plainDraw(notebookMonitor);
    // Without a shell the walls behind the riddle walls are not drawn either.
    if (levelShell) {
        plainDraw(levelShell);
        drawRiddleWallBackings(physicsWorld->getCameraPosition(), hiddenPartsLeftOut());
    }
}

// Doors stand where their bodies are, also while they swing.
void drawDoors() {
    // Bodies and door objects are paired by index, and the loop ends with the shorter list. Door
    // 2, for example, is drawn when cell 2 or cell 3 can be seen. The cell test stands here
    // because the draw at the body's matrix does not pass through mayShow.
    std::vector<DoorBody*> doors = physicsWorld->getDoorBodies();
    for (std::size_t i = 0; i < doors.size() && i < doorObjects.size(); ++i)
        if (cellCanBeSeen(int(i)) || cellCanBeSeen(int(i) + 1)) // door i joins room i and room i + 1
            plainDraw(doorObjects[i], emptyWallTexture2, *normalsProgram, doors[i]->getModelMatrix());
}

// The exit is the last visibility cell. This one test stands for all three of its objects, which
// are drawn without the solid-box test.
void drawExit() {
    if (!cellCanBeSeen(visibilityCellCount - 1))
        return;
    if (exitWalls)
        plainDraw(exitWalls, exitWalls->getTexture(), *bloomProgram, exitWalls->modelMatrix);
    if (exitPlane)
        untexturedDraw(exitPlane, *whiteProgram);
    if (exitFloor)
        untexturedDraw(exitFloor, *normalsProgram);
}

// Text at a point of the 1280 x 768 layout, placed and sized for the window drawn into.
void drawHudText(const std::string& text, glm::vec2 layoutAt, const glm::vec3& colour) {
    // In a 640 x 384 window the status line's (750, 725) becomes (375, 362.5) and the scale 0.25,
    // half of the layout's 0.5.
    glm::vec2 at = hudPosition(layoutAt, screenWidth, screenHeight);
    textRenderer->renderText(*textProgram, text, at.x, at.y, hudTextScale(screenWidth, screenHeight), colour);
}

// linesShown counts the lines already above this one: with 0 the line stands at y = 725 - 30 =
// 695, with 1 at 665.
void drawModeLine(const std::string& text, int& linesShown) {
    drawHudText(text, modeLineAt(linesShown), modeLineColour);
    ++linesShown;
}

// Only the lines that are shown are counted, so the column has no gaps: with help off, the frame
// rate takes the first place.
void drawModeLines() {
    int linesShown = 0;
    if (showHelp)
        drawModeLine(
            "Riddles are in form of Cubes.To trigger a riddle press 'E' within a distance. Open doors "
            "with 'E'+'R'",
            linesShown);
    if (showFrameRate)
        drawModeLine("Framerate: " + formatFrameRate(frameDeltaTime), linesShown);
    if (wireframe) {
        // The one line drawn filled in wireframe mode.
        glPolygonMode(GL_FRONT, GL_FILL);
        glPolygonMode(GL_BACK, GL_FILL);
        drawModeLine("Wireframe Mode ON", linesShown);
        glPolygonMode(GL_FRONT, GL_LINE);
        glPolygonMode(GL_BACK, GL_LINE);
    }
    if (showSamplingMode)
        drawModeLine(nearestSampling ? "Sampling mode = Nearest" : "Sampling mode = Bilinear", linesShown);
    if (showMipmapMode)
        drawModeLine(nearestMipmapping ? "Mipmaping mode = Nearest" : "Mipmaping mode = Bilinear", linesShown);
}

void drawGameText() {
    drawHudText(hudStatusText, statusLineAt, statusColour);
    drawHudText(hudHintText1, hintLinesAt[0], hintColour);
    drawHudText(hudHintText2, hintLinesAt[1], hintColour);
}

} // namespace

void renderFrame() {
    // With this on, the opaque draws below are blended by their alpha as well.
    if (blendWholeFrame)
        enableTextBlending();
    // Runs before the first cellCanBeSeen or canBeSeen test, so that the draws are judged by this
    // frame's view.
    updateVisibleCells();
    drawRooms();
    drawObjects();
    drawDoors();
    if (ceiling)
        plainDraw(ceiling, ceilingTexture);
    drawExit();
    // setMatrices leaves no shader program in use; the draws that follow each call use() on their
    // own.
    if (keyPressed(GLFW_KEY_B)) {
        physicsDebugDrawer.setMatrices(physicsWorld->getViewMatrix(), physicsWorld->getProjectionMatrix());
        physicsWorld->drawDebug();
    }

    // The glass comes after the rest of the scene, because blending mixes it with the colours
    // already drawn behind it.
    enableTextBlending();
    plainDraw(glass);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    enableTextBlending();
    textProgram->use();
    drawModeLines();
    drawGameText();
    // Otherwise the next frame's opaque draws would start out blended even with blendWholeFrame
    // off.
    glDisable(GL_BLEND);
}
