/*
 * Merges the user's choice with the notes of a surface's file and applies the result to the
 * surface. Every check runs on local copies first, so a problem returns before the surface is
 * changed.
 */
#include "ViewChoice.h"

#include "DSurface.h"

bool ViewChoice::given(const char* key) const
{
    for (const auto& [k, v] : appearanceSettings)
        if (k == key)
            return true;
    return false;
}

std::optional<std::string> prepareView(DSurface& surface, ViewChoice choice)
{
    const bool implicit = surface.triangleMesh() != nullptr;
    if (implicit && (choice.gridGiven || choice.settings.previewGrid))
        return "--grid and --preview-grid are a parametric surface's: an implicit surface has --cells";
    Appearance appearance = surface.appearance;
    for (const auto& [key, value] : choice.appearanceSettings)
        if (const std::optional<std::string> problem = applySetting(key, value, appearance))
            return "--" + *problem;
    // Tested on the merged appearance, so colours by u or v that come from the surface's own
    // appearance are caught too. The two tests below it ask given, and so object only to settings
    // the choice itself names.
    if (implicit && (appearance.colorBy == ColorBy::u || appearance.colorBy == ColorBy::v))
        return "an implicit surface has no u or v: colour it --color-by height";
    if (appearance.colorBy == ColorBy::surface && (choice.given("color-map") || choice.given("color-range")))
        return "--color-map and --color-range need --color-by height, u or v";
    if (appearance.meshLines == 0 && choice.given("mesh-color"))
        return "--mesh-color needs --mesh-lines N";
    ViewSettings& settings = choice.settings;
    const FileNotes& notes = surface.notes;
    if (notes.angles && !choice.anglesGiven) {
        settings.angleX = radiansOf((*notes.angles)[0]);
        settings.angleY = radiansOf((*notes.angles)[1]);
        settings.angleZ = radiansOf((*notes.angles)[2]);
    }
    if (notes.grid && !choice.gridGiven)
        settings.grid = *notes.grid;
    if (notes.surfaceColor && !choice.surfaceColorGiven)
        settings.surfaceColor = *notes.surfaceColor;
    // Must follow the notes' grid, which would otherwise replace the surface's own size.
    if (implicit)
        settings.grid = surface.nu;  // its one-cell grid stays as it is
    // Checked after the merge, so that values from the notes are tested like the user's.
    if (const std::optional<std::string> problem = settings.problem())
        return "--" + *problem;
    settings.applyTo(surface);
    surface.appearance = appearance;
    return std::nullopt;
}
