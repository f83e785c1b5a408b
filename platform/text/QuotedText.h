// A text the user gave, quoted in a message so that the message stays one short line: control
// characters shown escaped (\n, \t, \x1b), and a long text cut after 60 characters with "…".
#pragma once

#include <string>
#include <string_view>

std::string quotedText(std::string_view text);
