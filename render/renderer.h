#pragma once
// Draws the frames of one level: owns what drawing needs besides the level itself (the shadow
// maps, kept while nothing they show moves, the glyphs, the physics lines' drawer, the walls behind
// the riddle walls, what of the level is seen this frame and the scissor it is drawn under) and
// draws each FrameView it is handed, changing nothing of the game. Two renderers share nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "render/controls_panel.h"
#include "render/debug_drawer.h"
#include "render/frame_view.h"
#include "render/kept_shadow_map.h"
#include "render/riddle_wall_backing.h"
#include "render/room_visibility.h"
#include "render/scissor_clip.h"
#include "render/menu_layout.h"

struct Level;
class TextRenderer;
namespace tovu::scene {
class LoadedObject;
}

class Renderer {
  public:
    explicit Renderer(const Level& level); // the GL context must be current
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The window is drawn into at width x height pixels from now on: the viewport and the text
    // projection follow.
    void useDrawingSize(int width, int height);
    void renderFrame(const FrameView& view);
    // One line at the foot of the window over whatever is drawn there (the opening picture).

    // A menu page over what the window holds now.
    void drawMenu(const MenuOverlay& menu);
    // How much that page grows with the player's text scale: where the pointer finds its lines.
    float menuGrowth(const MenuOverlay& menu) const;
    // One line at the bottom of the window, at the menu's size times the player's text scale
    // (the opening picture's hint), on a plate where the player asked for plates.
    void drawCaption(const std::string& caption, float textScale, bool plates);
    // The opening picture's list of controls drawn afresh over its printed one.
    void drawControlsPanel(const std::vector<ControlsPanelLine>& lines);
    // One object alone, with its mesh, texture and matrix, lit as the frame draws `drawnAs` of
    // the level: the level's lit program and the game's light, and that object's normal map where
    // it has one; every part but the collision-only ones. For looking at models; the game itself
    // never draws one alone.
    void renderObject(const FrameView& view, tovu::scene::LoadedObject& object,
                      const tovu::scene::LoadedObject& drawnAs);

    // Draws the shadow maps afresh every frame, as a check that keeping them changes no pixel.
    void redrawShadowMapsEveryFrame(bool always) { maps.redrawEveryFrame = always; }
    // Shadow maps drawn since the renderer was made.
    std::uint64_t shadowMapsDrawn() const { return maps.drawnCount; }
    // Texels of them cleared and drawn: a whole map is shadowMapSize squared.
    std::uint64_t shadowMapTexelsDrawn() const { return maps.texelsDrawn; }
    // The maps as drawn last, for reading back.
    const SpotLightMaps& shadowMaps() const { return maps; }

    // Leaves out what cannot be seen (on by default); off, every room is drawn, to compare the
    // pictures.
    void skipUnseenRooms(bool skip) { visibility.skipUnseenRooms(skip); }
    // What the last frame drawn could see, for looking into it.
    const RoomVisibility& lastFrameVisibility() const { return visibility; }

  private:
    const Level& level;
    SpotLightMaps maps;
    std::unique_ptr<TextRenderer> text;
    RiddleWallBackings backings;
    BulletDebugDrawer_DeprecatedOpenGL debugLines;
    RoomVisibility visibility;
    ScissorClip scissor;
    int drawingWidth = 0, drawingHeight = 0;
};
