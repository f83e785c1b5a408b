#include "QuotedText.h"

#include <algorithm>

namespace {

constexpr std::size_t shownCharacters = 60;

// The length of the UTF-8 character that begins with byte c; 1 for a stray byte.
std::size_t characterLength(unsigned char c)
{
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

}  // namespace

std::string quotedText(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "'";
    std::size_t shown = 0, i = 0;
    while (i < text.size()) {
        if (shown == shownCharacters) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            const std::size_t length = std::min(characterLength(c), text.size() - i);
            out.append(text.substr(i, length));
            i += length;
            ++shown;
            continue;
        }
        ++i;
        ++shown;
    }
    return out + "'";
}
