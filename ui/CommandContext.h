// What the command groups may use of the main window: the surface and its palette, the picture
// the window shows, the common dialogs, and the one way to ask for a new picture. The window
// implements it; the command groups know nothing else of the window.
#pragma once

#include "ShadePalette.h"
#include "SurfaceRenderer.h"

class CommonDialogs;
class DSurface;
class DrawingSurface;
class QWidget;

class CommandContext {
public:
    // The current surface, for reading or changing it.
    virtual DSurface& currentSurface() = 0;
    // The 193 entries behind every palette-relative colour and every bitmap.
    virtual ShadePalette& shadePalette() = 0;
    // Sets needsRender and asks for one paint of the whole client area (requests merge).
    virtual void requestRender() = 0;

    virtual CommonDialogs& commonDialogs() = 0;
    // The owner of dialogs and message boxes.
    virtual QWidget* dialogParent() = 0;

    // The client-size picture the window shows ("the window's device context").
    virtual DrawingSurface& picture() = 0;
    // Shows picture() now, as it is (a copy straight to the window, as animations make).
    virtual void presentPicture() = 0;
    // picture() becomes the off-screen copy that later repaints show.
    virtual void keepPictureShown() = 0;
    // Waits for the next frame boundary of the window's screen.
    virtual void waitForRetrace() = 0;
    // How the shaded pictures hide faces (Options > Hidden Surfaces).
    virtual HiddenSurfaces hiddenSurfaces() const = 0;

protected:
    ~CommandContext() = default;
};
