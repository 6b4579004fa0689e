#include "render/renderer.h"
#include "render/menu_drawing.h"
#include "render/frame_rate_text.h"
#include "render/guidance_text.h"
#include "render/hud_layout.h"
#include "physics/physics_world.h"
#include "gl/gl.h"
#include "render/riddle_wall_backing.h"
#include "render/room_spot_lights.h"
#include "render/room_visibility.h"
#include "render/scissor_clip.h"
#include "gl/shader_program.h"
#include "render/shadow_pass.h"
#include "render/solid_box_cover.h"
#include "render/text_colours.h"
#include "render/text_fit.h"
#include "render/text_renderer.h"
#include "gl/texture.h"
#include "gl/uniforms.h"
#include "scene/level.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace {

const glm::vec3 spotLightUp(0.0f, 1.0f, 0.0f);
const glm::vec3 lightPosition(4.0f, 4.0f, 10.0f);

// One frame's drawing: what it is handed and what the renderer lends it.
struct Frame {
    const FrameView& view;
    const Level& level;
    SpotLightMaps& maps;
    TextRenderer& text;
    const RoomVisibility& visibility;
    ScissorClip& scissor;
    const RiddleWallBackings& backings;
};

// Matrices and light of a draw into the program in use.
void setPlacement(const FrameView& view, const ShaderProgram& program, const glm::mat4& model) {
    setUniform(program, "modelMatrix", model);
    setUniform(program, "viewMatrix", view.view);
    setUniform(program, "projectionMatrix", view.projection);
    setUniform(program, "LightPosition_worldspace", lightPosition);
}

// Program, matrices and light of a draw; the texture units are the caller's.
void drawWith(const Frame& f, const ShaderProgram& program, LoadedObject* object, const glm::mat4& model) {
    setPlacement(f.view, program, model);
    f.visibility.drawSeenParts(*object, f.scissor);
}

// The texture on unit 0 and the program in use for a plain lit draw. A texture that is missing
// leaves unit 0 as it is.
void usePlain(const FrameView& view, Texture* texture, const ShaderProgram& program) {
    if (texture)
        texture->bind(0, view.toggles.nearestSampling);
    program.use();
    setUniform(program, "colorTexture", 0);
}

void plainDraw(const Frame& f, LoadedObject* object, Texture* texture, const ShaderProgram& program,
               const glm::mat4& model) {
    usePlain(f.view, texture, program);
    drawWith(f, program, object, model);
}

// Whether the object is drawn at its own matrix this frame: in a room that can be seen, and not
// wholly hidden behind the steps and riddle cubes.
bool mayShow(const Frame& f, const LoadedObject* object) {
    return object && f.visibility.canBeSeen(object) && !solidBoxesHide(f.view, f.visibility, *object);
}

// For objects drawn at their own matrix with a texture the caller picks, such as the floors, which
// share floorTexture. Null objects stop at mayShow.
void plainDraw(const Frame& f, LoadedObject* object, Texture* texture) {
    if (mayShow(f, object))
        plainDraw(f, object, texture, *f.level.normalsProgram, object->modelMatrix);
}

// Null has to be caught here, ahead of the getTexture call.
void plainDraw(const Frame& f, LoadedObject* object) {
    if (object)
        plainDraw(f, object, object->getTexture());
}

// The normal map the frame draws an object of the level with; null for a plain draw.
Texture* normalMapOf(const Level& level, const LoadedObject* object) {
    if (object == level.tree)
        return level.barkNormalTexture;
    if (object == level.vase)
        return level.carvedNormalTexture;
    if (object == level.sodaCan)
        return level.sodaCanNormalTexture;
    return nullptr;
}

// The textures on units 0 and 1 and the normal-mapping program in use; returns the program.
const ShaderProgram& useNormalMapped(const FrameView& view, const Level& level, Texture* texture,
                                     Texture* normalMap) {
    bool nearest = view.toggles.nearestSampling;
    if (texture)
        texture->bind(0, nearest);
    const ShaderProgram& program = *level.normals1Program;
    program.use();
    setUniform(program, "colorTexture", 0);
    normalMap->bind(1, nearest);
    setUniform(program, "normalTexture", 1);
    return program;
}

void normalMappedDraw(const Frame& f, LoadedObject* object) {
    if (!mayShow(f, object))
        return;
    const ShaderProgram& program =
        useNormalMapped(f.view, f.level, object->getTexture(), normalMapOf(f.level, object));
    drawWith(f, program, object, object->modelMatrix);
}

// No texture of its own: unit 0 keeps whatever the previous draw bound.
void untexturedDraw(const Frame& f, LoadedObject* object, const ShaderProgram& program) {
    program.use();
    setUniform(program, "colorTexture", 0);
    drawWith(f, program, object, object->modelMatrix);
}

void enableTextBlending() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

ShadowMapSource shadowMapSource(const Frame& f, glm::vec3 lightPos, glm::vec3 toLight,
                                const std::vector<tovu::scene::SceneObject*>& casters) {
    ShadowMapSource source{&f.level,
                           lightPos,
                           toLight,
                           spotLightUp,
                           {},
                           f.view.toggles.wireframe,
                           glIsEnabled(GL_CULL_FACE) == GL_TRUE};
    for (tovu::scene::SceneObject* caster : casters)
        source.casters.emplace_back(caster, static_cast<LoadedObject*>(caster)->getModelMatrix());
    return source;
}

// The light's map is drawn again only when something it was drawn from has changed, and only
// where that can show.
void refreshShadowMap(const Frame& f, KeptShadowMap& map, glm::vec3 lightPos, glm::vec3 toLight,
                      const std::vector<tovu::scene::SceneObject*>& allCasters) {
    // A caster outside the light's view neither darkens the map nor, moving, makes it stale.
    std::vector<tovu::scene::SceneObject*> casters =
        castersInLightView(allCasters, lightPos, toLight, spotLightUp);
    PixelRect texels = map.texelsToRedraw(shadowMapSource(f, lightPos, toLight, casters), f.maps.redrawEveryFrame);
    if (!texels.empty()) {
        drawShadowMap(f.view, map.target, lightPos, toLight, spotLightUp, casters, texels);
        ++f.maps.drawnCount;
        f.maps.texelsDrawn += std::uint64_t(texels.area());
    }
}

// Where both lights stand in one place (rooms 5 and 6), one map serves both.
KeptShadowMap& floorMapOf(const Frame& f, const RoomSpotLight& room) {
    return room.floorLightPosition == room.wallLightPosition ? f.maps.wall : f.maps.floor;
}

bool spotLitNow(const Frame& f, const RoomSpotLight& room) {
    return f.visibility.cellCanBeSeen(room.floorIndex) &&
           spotLightActive(f.level, room, f.view.eye, f.view.riddleRevealed[std::size_t(room.room - 1)]);
}

// Before anything else of the frame: each switch between the window and a map makes the software
// renderer finish what it holds, which costs least while the window holds only its clear.
void refreshShadowMaps(const Frame& f) {
    for (const RoomSpotLight& room : roomSpotLights())
        if (spotLitNow(f, room)) {
            std::vector<tovu::scene::SceneObject*> casters = shadowCastersOf(f.level, room, f.view.starCollected);
            refreshShadowMap(f, f.maps.wall, room.wallLightPosition, room.toLight, casters);
            refreshShadowMap(f, floorMapOf(f, room), room.floorLightPosition, room.toLight, casters);
        }
}

void drawRooms(const Frame& f) {
    refreshShadowMaps(f);
    for (const RoomSpotLight& room : roomSpotLights()) {
        if (!f.visibility.cellCanBeSeen(room.floorIndex))
            continue;
        LoadedObject* wall = riddleWallOf(f.level, room);
        LoadedObject* floor = f.level.floorObjects[std::size_t(room.floorIndex)];
        // Both are drawn before the steps and the riddle cubes, which may cover much of them.
        PixelRect wallCovered = wall ? solidBoxCoverOf(f.view, f.visibility, *wall) : PixelRect{};
        PixelRect floorCovered = floor ? solidBoxCoverOf(f.view, f.visibility, *floor) : PixelRect{};
        if (spotLitNow(f, room)) {
            KeptShadowMap& floorMap = floorMapOf(f, room);
            drawSpotLit(f.view, f.scissor, f.maps.wall.target, wall, room.wallLightPosition, room.toLight,
                        spotLightUp, wallCovered, f.maps.wall.castersTexels);
            drawSpotLit(f.view, f.scissor, floorMap.target, floor, room.floorLightPosition, room.toLight,
                        spotLightUp, floorCovered, floorMap.castersTexels);
        } else {
            int width = f.view.width, height = f.view.height;
            glViewport(0, 0, width, height);
            f.scissor.drawAround(wallCovered, width, height, [&f, wall] { plainDraw(f, wall); });
            f.scissor.drawAround(floorCovered, width, height,
                                 [&f, floor] { plainDraw(f, floor, f.level.floorTexture); });
        }
    }
}

void drawList(const Frame& f, const std::vector<LoadedObject*>& objects) {
    for (LoadedObject* object : objects)
        plainDraw(f, object);
}

void drawObjects(const Frame& f) {
    const Level& level = f.level;
    drawList(f, level.riddleCubeObjects);
    drawList(f, level.furnitureObjects);
    drawList(f, level.decorationObjects);
    drawList(f, level.stepObjects);
    for (std::size_t i = 0; i < level.starObjects.size() && i < f.view.starCollected.size(); ++i)
        if (level.starObjects[i] && !f.view.starCollected[i]) // collected stars vanish
            plainDraw(f, level.starObjects[i]);

    normalMappedDraw(f, level.tree);
    normalMappedDraw(f, level.vase);
    plainDraw(f, level.ball);
    normalMappedDraw(f, level.sodaCan);
    plainDraw(f, level.notebookMonitor);
    if (level.levelShell) {
        plainDraw(f, level.levelShell);
        f.backings.draw(level, f.view.eye, f.visibility, f.visibility.hiddenPartsLeftOut());
    }
}

// Doors stand where their bodies are, also while they swing.
void drawDoors(const Frame& f) {
    const ObjectList& doors = f.level.doorObjects;
    for (std::size_t i = 0; i < doors.size() && i < f.view.doorMatrix.size(); ++i)
        if (f.visibility.cellCanBeSeen(int(i)) ||
            f.visibility.cellCanBeSeen(int(i) + 1)) // door i joins room i and room i + 1
            plainDraw(f, doors[i], f.level.emptyWallTexture2, *f.level.normalsProgram, f.view.doorMatrix[i]);
}

void drawExit(const Frame& f) {
    if (!f.visibility.cellCanBeSeen(visibilityCellCount - 1))
        return;
    const Level& level = f.level;
    if (level.exitWalls)
        plainDraw(f, level.exitWalls, level.exitWalls->getTexture(), *level.bloomProgram, level.exitWalls->modelMatrix);
    if (level.exitPlane)
        untexturedDraw(f, level.exitPlane, *level.whiteProgram);
    if (level.exitFloor)
        untexturedDraw(f, level.exitFloor, *level.normalsProgram);
}

// The plate's edge beyond the line's box, at scale 1.
constexpr float plateMargin = 6.0f;

// Where a line at a pixel of the window is drawn, kept inside it, and the box its plate covers.
FittedLine fittedTextAt(const Frame& f, const std::string& text, glm::vec2 at, LineBox& box, float sizeFactor = 1.0f) {
    const TextLook& look = f.view.textLook;
    float scale = hudTextScale(f.view.width, f.view.height) * look.scale * sizeFactor;
    box = lineBoxOf(f.text, text);
    if (look.plates && !box.empty()) {
        box.low -= glm::vec2(plateMargin);
        box.high += glm::vec2(plateMargin);
    }
    return fitLine(at, scale, box, f.view.width, f.view.height);
}

// Text at a pixel of the window, kept inside it, on a plate when the player asked for plates.
// `sizeFactor` is on top of the window's and the player's text scale.
void drawTextAt(const Frame& f, const std::string& text, glm::vec2 at, const glm::vec3& colour,
                float sizeFactor = 1.0f) {
    const TextLook& look = f.view.textLook;
    LineBox box;
    FittedLine fitted = fittedTextAt(f, text, at, box, sizeFactor);
    if (look.plates && !box.empty())
        f.text.renderPlate(*f.level.textProgram, fitted.pen + box.low * fitted.scale,
                           fitted.pen + box.high * fitted.scale, plateColour);
    f.text.renderText(*f.level.textProgram, text, fitted.pen.x, fitted.pen.y, fitted.scale, colour);
}

// Text at a point of the 1280 x 768 layout, placed and sized for the window drawn into.
void drawHudText(const Frame& f, const std::string& text, glm::vec2 layoutAt, const glm::vec3& colour) {
    drawTextAt(f, text, hudPosition(layoutAt, f.view.width, f.view.height), colour);
}

void drawModeLine(const Frame& f, const std::string& text, int& linesShown) {
    glm::vec2 at = modeLineAt(linesShown);
    at.y = statusLineAt.y - (statusLineAt.y - at.y) * f.view.textLook.scale; // the column grows with its text
    drawHudText(f, text, at, modeLineColour);
    ++linesShown;
}

void setPolygonMode(GLenum mode) {
    glPolygonMode(GL_FRONT, mode);
    glPolygonMode(GL_BACK, mode);
}

void drawModeLines(const Frame& f) {
    const RenderToggles& t = f.view.toggles;
    int linesShown = 0;
    if (t.showHelp)
        drawModeLine(f, f.view.helpLine, linesShown);
    if (t.showFrameRate)
        drawModeLine(f, "Framerate: " + formatFrameRate(f.view.frameSeconds), linesShown);
    if (t.wireframe) {
        // The one line drawn filled in wireframe mode.
        setPolygonMode(GL_FILL);
        drawModeLine(f, "Wireframe Mode ON", linesShown);
        setPolygonMode(GL_LINE);
    }
    if (t.showSamplingMode)
        drawModeLine(f, t.nearestSampling ? "Sampling mode = Nearest" : "Sampling mode = Bilinear", linesShown);
    if (t.showMipmapMode)
        drawModeLine(f, t.nearestMipmapping ? "Mipmaping mode = Nearest" : "Mipmaping mode = Bilinear", linesShown);
}

// The captions centred at the bottom, the newest lowest; returns the layout height they take.
float drawCaptions(const Frame& f) {
    const std::vector<std::string>& lines = f.view.captions;
    const TextLook& look = f.view.textLook;
    float spacing = captionLineSpacing * look.scale * look.captionScale;
    float scale = hudTextScale(f.view.width, f.view.height) * look.scale * look.captionScale;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        glm::vec2 at = hudPosition(glm::vec2(0.0f, captionsBottomY + spacing * float(lines.size() - 1 - i)),
                                   f.view.width, f.view.height);
        LineBox box = lineBoxOf(f.text, lines[i]);
        at.x = (float(f.view.width) - (box.high.x + box.low.x) * scale) * 0.5f;
        drawTextAt(f, lines[i], at, captionColour, look.captionScale);
    }
    return lines.empty() ? 0.0f : captionsBottomY + spacing * float(lines.size());
}

// Returns the layout height the hints reach up to, a line's pitch over the upper one.
float drawGameText(const Frame& f, float captionsTop) {
    drawHudText(f, f.view.hud.status, statusLineAt, statusColour);
    // The hints stand over the captions, their spacing growing with the text.
    float lowest = std::max(hintLinesAt[1].y, captionsTop);
    float spacing = (hintLinesAt[0].y - hintLinesAt[1].y) * f.view.textLook.scale;
    // The two hints keep one left edge: where one moves in to stay inside the window, both do.
    glm::vec2 first = hudPosition(glm::vec2(hintLinesAt[0].x, lowest + spacing), f.view.width, f.view.height);
    glm::vec2 second = hudPosition(glm::vec2(hintLinesAt[1].x, lowest), f.view.width, f.view.height);
    LineBox unused;
    if (!f.view.hud.hint1.empty() && !f.view.hud.hint2.empty()) {
        float left = std::min(fittedTextAt(f, f.view.hud.hint1, first, unused).pen.x,
                              fittedTextAt(f, f.view.hud.hint2, second, unused).pen.x);
        first.x = std::min(first.x, left);
        second.x = std::min(second.x, left);
    }
    drawTextAt(f, f.view.hud.hint1, first, hintColour);
    drawTextAt(f, f.view.hud.hint2, second, hintColour);
    // Under the hints: a room's split as its door opens, what the ending offers.
    drawHudText(f, f.view.hud.note, glm::vec2(noteLineAt.x, lowest - spacing), statusColour);
    return lowest + spacing * 2.0f;
}

// The pause line across the middle, or higher where large captions have pushed the hints up to it.
void drawBanner(const Frame& f, float hintsTop) {
    float pitch = (hintLinesAt[0].y - hintLinesAt[1].y) * f.view.textLook.scale;
    float overHints = hintsTop + pitch * 0.5f; // clear of its own letters' descent
    drawHudText(f, f.view.banner, glm::vec2(bannerAt.x, std::max(bannerAt.y, overHints)), statusColour);
}

} // namespace

Renderer::Renderer(const Level& drawn)
    : level(drawn), text(std::make_unique<TextRenderer>()), backings(drawn) {
    // An incomplete target has printed its status.
    maps.wall.target.init(shadowMapSize, shadowMapSize);
    maps.floor.target.init(shadowMapSize, shadowMapSize);
    visibility.rememberObjectBounds(level);
    text->load();
}

Renderer::~Renderer() = default;

// Text is placed by the width and height in the FrameView but projected by the size given here, so
// the two must agree or the lines shift.
void Renderer::useDrawingSize(int width, int height) {
    drawingWidth = width;
    drawingHeight = height;
    glViewport(0, 0, width, height);
    if (!level.textProgram)
        return;
    // Window pixels from the bottom-left corner.
    glm::mat4 textProjection = glm::ortho(0.0f, float(width), 0.0f, float(height));
    // The uniform call below acts on the program in use.
    level.textProgram->use();
    glUniformMatrix4fv(glGetUniformLocation(level.textProgram->program, "projection"), 1, GL_FALSE,
                       glm::value_ptr(textProjection));
}

void Renderer::renderObject(const FrameView& view, LoadedObject& object, const LoadedObject& drawnAs) {
    glViewport(0, 0, view.width, view.height);
    setPolygonMode(GL_FILL);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    const ShaderProgram* program = level.normalsProgram;
    if (Texture* normalMap = normalMapOf(level, &drawnAs))
        program = &useNormalMapped(view, level, object.getTexture(), normalMap);
    else
        usePlain(view, object.getTexture(), *program);
    setPlacement(view, *program, object.modelMatrix);
    object.draw();
}

void Renderer::drawMenu(const MenuOverlay& menu) {
    if (level.textProgram)
        drawMenuOverlay(*text, *level.textProgram, menu, drawingWidth, drawingHeight);
}

float Renderer::menuGrowth(const MenuOverlay& menu) const {
    return menuGrowthOf(*text, menu, drawingWidth, drawingHeight);
}

void Renderer::drawCaption(const std::string& caption, float textScale, bool plates) {
    if (level.textProgram)
        drawMenuCaption(*text, *level.textProgram, caption, drawingWidth, drawingHeight, textScale, plates);
}

void Renderer::drawControlsPanel(const std::vector<ControlsPanelLine>& lines) {
    if (level.textProgram)
        ::drawControlsPanel(*text, *level.textProgram, lines, drawingWidth, drawingHeight);
}

void Renderer::renderFrame(const FrameView& view) {
    Frame f{view, level, maps, *text, visibility, scissor, backings};
    setPolygonMode(view.toggles.wireframe ? GL_LINE : GL_FILL);
    if (view.toggles.blendWholeFrame)
        enableTextBlending();
    visibility.update(view);
    drawRooms(f);
    drawObjects(f);
    drawDoors(f);
    if (level.ceiling)
        plainDraw(f, level.ceiling, level.ceilingTexture);
    drawExit(f);
    if (view.collisionLines && view.physics) {
        debugLines.setMatrices(view.view, view.projection);
        view.physics->drawDebug(debugLines);
    }

    enableTextBlending();
    plainDraw(f, level.glass);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    enableTextBlending();
    level.textProgram->use();
    drawModeLines(f);
    float hintsTop = drawGameText(f, drawCaptions(f));
    drawGuidance(*text, *level.textProgram, view.guidance, view.width, view.height, view.textLook.scale);
    if (!view.banner.empty())
        drawBanner(f, hintsTop);
    glDisable(GL_BLEND);
}
