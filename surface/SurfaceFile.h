// The surface file: seven text lines, the u and v intervals ("%g") and the three printed
// expressions, each line ended by CR LF; then, for what is not drawn as by default, one
// settings line each, "key=value" with velmora-render's option names ("shading=smooth"). A
// reader of the seven lines alone reads four numbers and three words and stops, so older
// readers read newer files. Bytes in, bytes out; DSurface::save and load touch the disk.
#pragma once

#include "SurfaceFileLines.h"
#include "Appearance.h"

#include <string>
#include <string_view>

struct SurfaceDefinition {
    float uMin = 0.0f, uMax = 0.0f, vMin = 0.0f, vMax = 0.0f;
    std::string x, y, z;  // expression texts
    Appearance appearance;
    FileNotes notes;
};

// Longest expression a file may hold; the loader also refuses expressions that would print
// longer, so whatever the program holds it can save and load back.
constexpr std::size_t maxExpressionLength = 65536;
// Largest file read as a surface file: room for blank lines between the seven items.
constexpr std::size_t maxSurfaceFileSize = 1 << 20;

std::string encodeSurfaceFile(const SurfaceDefinition& definition);

// Reads the seven items, separated by any white space (CR LF, LF, CR, blanks, empty lines),
// after a UTF-8 byte order mark if there is one, then the settings lines (empty lines
// skipped). An expression's line holds nothing else but blanks (a blank inside an expression
// is refused with its line and character); a settings line that is not one is refused with
// its line. False with a message for the user when the bytes are not a surface file.
bool decodeSurfaceFile(std::string_view bytes, SurfaceDefinition* definition, std::string* problem);
