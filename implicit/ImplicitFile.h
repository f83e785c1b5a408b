// The implicit surface file (*.vli): eight text lines, F(x, y, z) alone on the first, then the
// box's x, y and z intervals (six numbers, "%g"), then the cells a side; each line ended by CR
// LF. Then, as in a surface file, the settings lines "key=value" (SurfaceFileLines.h). F comes
// first, so a reader of parametric files refuses the file at its first line. Bytes in, bytes
// out.
#pragma once

#include "Settings.h"
#include "SurfaceFileLines.h"

#include <string>
#include <string_view>

struct ImplicitDefinition {
    std::string F;
    SurfaceBox box;
    int cells = Settings{}.cells;
    Appearance appearance;
    FileNotes notes;
};

std::string encodeImplicitFile(const ImplicitDefinition& definition);

// Reads the eight items, separated by any white space, then the settings lines. False with a
// message for the user (naming the line at fault) when the bytes are not an implicit surface
// file.
bool decodeImplicitFile(std::string_view bytes, ImplicitDefinition* definition, std::string* problem);

// Whether bytes look like an implicit surface file rather than a parametric one: the first
// item is no number.
bool looksImplicit(std::string_view bytes);
