/*
 * Loads a font through FreeType, wraps it in a Cairo font face, and uses that to measure, wrap and
 * paint text. The constructor builds the face, the font options and a small measuring context that
 * the other methods share. Paragraphs go through wrap, which relies on measure, and then line by
 * line through draw. Since select sets up both the measuring and the painting context, measured
 * widths agree with what is painted.
 */
#include "assetgen/text_drawer.h"

#include "assetgen/coverage_mask.h"

#include <cairo-ft.h>
#include <iostream>
#include <sstream>

namespace {

// Cairo may keep a font face in its caches after we let it go, so the FreeType face and its
// library are released by Cairo itself, when the last reference goes.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};
// Cairo identifies user data by the address of its key, so the contents do not matter.
const cairo_user_data_key_t freeTypeFaceKey{};

// The face belongs to the library and must go first. It may be null, because the constructor also
// calls this when the font could not be opened.
void releaseFreeTypeFace(void* data) {
    auto* owned = static_cast<FreeTypeFace*>(data);
    if (owned->face)
        FT_Done_Face(owned->face);
    FT_Done_FreeType(owned->library);
    delete owned;
}

} // namespace

TextDrawer::TextDrawer(const std::string& fontPath) {
    auto* owned = new FreeTypeFace;
    if (FT_Init_FreeType(&owned->library) != 0) {
        delete owned;
        std::cerr << "FreeType could not start\n";
        return;
    }
    if (FT_New_Face(owned->library, fontPath.c_str(), 0, &owned->face) != 0) {
        owned->face = nullptr;
        releaseFreeTypeFace(owned);
        std::cerr << "cannot read the font " << fontPath << "\n";
        return;
    }
    face = cairo_ft_font_face_create_for_ft_face(owned->face, 0);
    // Once this succeeds, the Cairo face owns the FreeType objects and they must not be freed
    // here. If it fails, nothing was attached, so the Cairo face is dropped first and the FreeType
    // objects are then released by hand.
    if (cairo_font_face_set_user_data(face, &freeTypeFaceKey, owned, releaseFreeTypeFace) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        face = nullptr;
        releaseFreeTypeFace(owned);
        std::cerr << "cannot use the font " << fontPath << " with Cairo\n";
        return;
    }
    // Fixed here rather than taken from the desktop's settings, so the pictures come out the
    // same on every machine. Slight hinting keeps the letters' shapes and their stems crisp.
    options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    // Nothing is painted on this surface; text extents do not depend on its size, so one pixel is
    // enough.
    scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    measuring = cairo_create(scratch);
}

// The constructor can return early, so members are tested before release. The context goes before
// the surface it draws on.
TextDrawer::~TextDrawer() {
    if (measuring)
        cairo_destroy(measuring);
    if (scratch)
        cairo_surface_destroy(scratch);
    if (options)
        cairo_font_options_destroy(options);
    if (face)
        cairo_font_face_destroy(face);
}

void TextDrawer::select(cairo_t* cr, const TextStyle& style) const {
    cairo_set_font_face(cr, face);
    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, style.pixelSize * double(style.widthScale), style.pixelSize);
    cairo_set_font_matrix(cr, &size);
    cairo_set_font_options(cr, options);
}

// Returns the advance, the distance the pen moves, rather than the width of the ink, so spaces at
// the ends count.
float TextDrawer::measure(const std::string& text, const TextStyle& style) {
    if (!face)
        return 0.0f;
    select(measuring, style);
    cairo_text_extents_t extents;
    cairo_text_extents(measuring, text.c_str(), &extents);
    return float(extents.x_advance);
}

void TextDrawer::draw(Image& image, const std::string& text, float x, float baselineY, const TextStyle& style,
                      Align align) {
    if (!face || text.empty())
        return;
    select(measuring, style);
    cairo_text_extents_t extents;
    cairo_text_extents(measuring, text.c_str(), &extents);
    // x is the anchor and becomes the pen's start: with an advance of 200 and x = 600, centred
    // text starts at 500 and right-aligned text at 400.
    if (align != Align::Left)
        x -= float(align == Align::Centre ? extents.x_advance * 0.5 : extents.x_advance);
    // The ink's box, with room for the rounding of glyph positions and their soft edges.
    const glm::vec2 inkMin(x + extents.x_bearing - 2, baselineY + extents.y_bearing - 2);
    // The corner was moved out by 2, so adding 4 to the size leaves 2 pixels on the far side as
    // well.
    const glm::vec2 inkMax = inkMin + glm::vec2(extents.width + 4, extents.height + 4);
    paintCoverage(
        image, inkMin, inkMax,
        [&](cairo_t* cr) {
            select(cr, style);
            cairo_move_to(cr, x, baselineY);
            cairo_show_text(cr, text.c_str());
        },
        style.colour, style.alpha);
}

// Fills lines greedily, word by word, within each "\n"-separated part; runs of spaces shrink to
// one. A word wider than maxWidth gets a line of its own and is not split. A blank line is kept as
// an empty string, while empty text gives no lines.
std::vector<std::string> TextDrawer::wrap(const std::string& text, const TextStyle& style, float maxWidth) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && measure(candidate, style) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Returns the baseline for the next line, so callers can stack text below. Blank lines paint
// nothing but still take up lineHeight, and empty text returns firstBaseline unchanged.
float TextDrawer::drawParagraph(Image& image, const std::string& text, float x, float firstBaseline,
                                float maxWidth, float lineHeight, const TextStyle& style, Align align) {
    float baseline = firstBaseline;
    for (const std::string& line : wrap(text, style, maxWidth)) {
        draw(image, line, x, baseline, style, align);
        baseline += lineHeight;
    }
    return baseline;
}
