// What the command groups may use of the main window: the surface and its palette, how the
// pictures are drawn, the picture shown, the common dialogs, and the one way to ask for a new
// picture. The window hands it out; the command groups know nothing else of it.
#pragma once

#include "ShadePalette.h"
#include "ViewSettings.h"

#include <functional>

class CommonDialogs;
class DSurface;
class QWidget;
class ShownPicture;

struct CommandContext {
    // The current surface. The window stops any drawing of it before a command runs, so a
    // command may read and change it freely.
    DSurface& surface;
    // The 193 entries behind every palette-relative colour and every bitmap.
    ShadePalette& palette;
    // How the shaded pictures are drawn (Options > Hidden Surfaces).
    Appearance& appearance;
    ShownPicture& shown;
    CommonDialogs& dialogs;
    // The owner of dialogs and message boxes.
    QWidget* dialogParent;
    // Sets needsRender and asks for one paint of the whole client area (requests merge).
    std::function<void()> requestRender;
};
