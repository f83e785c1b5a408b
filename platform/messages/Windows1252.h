// The system's texts are 8-bit Windows-1252; terminals and Qt want UTF-8.
#pragma once

#include <string>
#include <string_view>

std::string windows1252ToUtf8(std::string_view text);
