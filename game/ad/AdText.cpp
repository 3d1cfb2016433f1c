/*
 * Builds a quoted, printable ASCII copy of a text, ending in three dots where the limit cut it.
 */
#include "game/ad/AdText.h"

#include <cstdio>

std::string quotedForLog(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    std::size_t shown = 0;
    for (char c : text) {
        if (shown == limit) {
            out += "...";
            break;
        }
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            // Four characters, such as \x0a for a newline, and the ending null fill these five
            // bytes.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
        ++shown;
    }
    out += '"';
    return out;
}
