/*
 * Converts between the two encodings: incoming text goes by way of UTF-8, outgoing text is mapped
 * one UTF-16 unit at a time, so a character stored as a surrogate pair gives two '?'.
 */
#include "Text1252.h"

#include "Windows1252.h"

QString fromWindows1252(const std::string& text)
{
    return QString::fromStdString(windows1252ToUtf8(text));
}

std::string toWindows1252(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x80 || (code >= 0xA0 && code < 0x100)) {
            out += static_cast<char>(code);
            continue;
        }
        // The twenty-seven characters the code page puts in 0x80 to 0x9F.
        char found = '?';
        // The euro sign, U+20AC, is found at byte 0x80.
        for (int byte = 0x80; byte < 0xA0; ++byte)
            if (windows1252ToUnicode(static_cast<unsigned char>(byte)) == code)
                found = static_cast<char>(byte);
        out += found;
    }
    return out;
}
