#include "platform/printable_text.h"

#include <cstdio>

namespace {

std::string hexEscape(const char* format, unsigned code) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, format, code);
    return escaped;
}

} // namespace

std::string printableText(std::string_view text) {
    std::string printable;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F in UTF-8: the C1 controls, which some terminals obey as escape codes.
        bool c1 = c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0 &&
                  static_cast<unsigned char>(text[i + 1]) >= 0x80;
        if (c == '\\')
            printable += "\\\\";
        else if (c == '\n')
            printable += "\\n";
        else if (c == '\r')
            printable += "\\r";
        else if (c == '\t')
            printable += "\\t";
        else if (c < 0x20 || c == 0x7f)
            printable += hexEscape("\\x%02x", c);
        else if (c1)
            printable += hexEscape("\\u%04x", static_cast<unsigned char>(text[++i]));
        else
            printable += char(c);
    }
    return printable;
}
