// What a command line or a script asks of a view beyond the surface itself: the view settings,
// which of them were given (a surface file's notes set the others: its angles, grid and colour),
// and appearance settings to put over the file's. velmora-render and the Python module make
// their surfaces ready through this one rule.
#pragma once

#include "ViewSettings.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class DSurface;

struct ViewChoice {
    ViewSettings settings;
    bool gridGiven = false, anglesGiven = false, surfaceColorGiven = false;
    // (key, value) in the order given, the keys the surface file's ("shading", "smooth").
    std::vector<std::pair<std::string, std::string>> appearanceSettings;

    bool given(const char* key) const;
};

// The surface made ready to draw: the file's notes where the choice gives nothing, the settings
// applied (an implicit surface keeps its one-cell grid), the file's appearance with the
// choice's settings over it, into surface.appearance. The problem, for the user, when the two
// do not go together: a grid for an implicit surface, colours by u or v on one, a colour map or
// range without colours by anything, a mesh colour without mesh lines; the surface is then
// left as it was.
std::optional<std::string> prepareView(DSurface& surface, ViewChoice choice);
