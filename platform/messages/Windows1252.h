// The system's texts are 8-bit Windows-1252; terminals and Qt want UTF-8.
#pragma once

#include <string>
#include <string_view>

// The Unicode character of one byte; U+FFFD for the five bytes the code page leaves undefined.
char32_t windows1252ToUnicode(unsigned char byte);
std::string windows1252ToUtf8(std::string_view text);
// UTF-8 (a file name, say) as Windows-1252; a character the code page lacks, or a byte that is
// not UTF-8, becomes '?'.
std::string utf8ToWindows1252(std::string_view text);
