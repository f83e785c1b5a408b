/*
 * Converts between Windows-1252 and UTF-8, with Unicode code points as the middle step. One table
 * covers the 32 bytes where the code page departs from Latin-1, and both directions use it:
 * decoding indexes it, encoding searches it through the decoder. Bad input is replaced, never
 * reported.
 */
#include "Windows1252.h"

namespace {

// Code points of 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Has no four-byte form: c must stay below 0x10000, which holds for all that windows1252ToUnicode
// returns.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t windows1252ToUnicode(unsigned char byte)
{
    // Outside 0x80 to 0x9F the byte is its own code point.
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    return kHighControls[byte - 0x80] != 0 ? kHighControls[byte - 0x80] : 0xFFFD;
}

std::string utf8ToWindows1252(std::string_view text)
{
    std::string out;
    // Enough for any input: each pass consumes at least one byte and adds exactly one.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // One character: its lead byte says how many continuation bytes follow.
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        }
        // Length is still 0 for a stray continuation byte or a lead of 0xF8 and up. The bounds
        // test comes before the loop reads ahead, so a sequence cut off at the end is invalid.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        // After a bad sequence only its first byte is skipped, so a good character behind it
        // survives: C3 41 gives "?A".
        i += valid ? length : 1;
        char byte = '?';
        // U+0080 to U+009F are left out and stay '?', because those byte values mean other
        // characters here.
        if (valid && (c < 0x80 || (c >= 0xA0 && c < 0x100)))
            byte = static_cast<char>(c);
        // Finds the byte by trying the 32 table entries: E2 82 AC decodes to U+20AC, which matches
        // at 0x80.
        for (int b = 0x80; valid && c >= 0x100 && b < 0xA0; ++b)
            if (windows1252ToUnicode(static_cast<unsigned char>(b)) == c)
                byte = static_cast<char>(b);
        out += byte;
    }
    return out;
}

std::string windows1252ToUtf8(std::string_view text)
{
    std::string out;
    // A lower bound only: bytes from 0x80 up take two or three bytes, and the string grows for
    // them.
    out.reserve(text.size());
    for (const char byte : text)
        appendUtf8(out, windows1252ToUnicode(static_cast<unsigned char>(byte)));
    return out;
}
