#include "render/window_picture.h"
#include "platform/replaced_file.h"
#include "gl/gl.h"
#include "gl/window_clear.h"
#include "render/renderer.h"

#include <vector>

Picture readWindowPicture(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    return Picture(FreeImage_ConvertFromRawBits(pixels.data(), width, height, width * 3, 24, FI_RGBA_RED_MASK,
                                                FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, FALSE));
}

bool writePicture(const std::string& path, FIBITMAP* picture, std::string& error) {
    // Encoded in memory and written by us: FreeImage does not tell a failed write to a file.
    FIMEMORY* png = FreeImage_OpenMemory();
    BYTE* bytes = nullptr;
    DWORD size = 0;
    bool encoded =
        FreeImage_SaveToMemory(FIF_PNG, picture, png, 0) && FreeImage_AcquireMemory(png, &bytes, &size);
    if (!encoded)
        error = "cannot write " + path + ": FreeImage cannot encode it as PNG";
    bool saved = encoded && writeFileWhole(path, std::string_view(reinterpret_cast<const char*>(bytes), size), error);
    FreeImage_CloseMemory(png);
    return saved;
}

std::string writeScreenshot(const std::string& path, int width, int height) {
    Picture picture = readWindowPicture(width, height);
    std::string error;
    if (!picture)
        return "cannot write the screenshot " + path + ": FreeImage cannot make the picture";
    if (writePicture(path, picture.get(), error))
        return "";
    const std::string written = "cannot write ";
    return "cannot write the screenshot " + error.substr(error.rfind(written, 0) == 0 ? written.size() : 0);
}

Picture settledFramePicture(Renderer& renderer, const FrameView& view) {
    for (int pass = 0; pass < 2; ++pass) {
        clearWindow();
        renderer.renderFrame(view);
    }
    return readWindowPicture(view.width, view.height);
}
