#include "assetpreview/model_picture.h"
#include "assetpreview/model_views.h"
#include "assetpreview/side_by_side.h"
#include "gl/window_clear.h"
#include "render/renderer.h"

Picture modelPicture(Renderer& renderer, LoadedObject& object, const LoadedObject& drawnAs) {
    std::vector<Picture> views;
    for (const FrameView& view : modelViews(placedBounds(object.positions, object.modelMatrix))) {
        clearWindow();
        renderer.renderObject(view, object, drawnAs);
        views.push_back(readWindowPicture(view.width, view.height));
    }
    return sideBySide(views);
}
