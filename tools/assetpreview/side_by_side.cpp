#include "assetpreview/side_by_side.h"

#include <algorithm>

Picture sideBySide(const std::vector<Picture>& pictures) {
    unsigned width = 0, height = 0;
    for (const Picture& picture : pictures) {
        if (!picture)
            return nullptr;
        width += FreeImage_GetWidth(picture.get());
        height = std::max(height, FreeImage_GetHeight(picture.get()));
    }
    if (width == 0)
        return nullptr;
    Picture strip(FreeImage_Allocate(int(width), int(height), 24));
    unsigned left = 0;
    for (const Picture& picture : pictures) {
        if (!strip || !FreeImage_Paste(strip.get(), picture.get(), int(left), 0, 256))
            return nullptr;
        left += FreeImage_GetWidth(picture.get());
    }
    return strip;
}
