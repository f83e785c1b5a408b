// The main window: owns the current surface, the shade palette, the off-screen copy of the last
// full picture, the dialogs and their records; turns the mouse into view angles and eye
// distance; decides at each paint whether to copy, preview or render.
#pragma once

#include "CommonDialogs.h"
#include "DDialogLight.h"
#include "DSurface.h"
#include "DrawingSurface.h"
#include "MonTDialog.h"
#include "MonTDialogPrev.h"
#include "ShadePalette.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

class DDialogTransform;
class DrawingView;
class QAction;

class TDoNothingWindow : public QMainWindow {
public:
    // Command ids of the menu items.
    enum Command {
        CM_SAVE_BITMAP = 1,
        CM_LOAD_SURFACE = 101,
        CM_SAVE_SURFACE = 102,
        CM_ABOUT = 103,
        CM_PRECISION_16 = 104,
        CM_EDIT_SURFACE = 105,
        CM_PRECISION_32 = 106,
        CM_PRECISION_64 = 107,
        CM_PRECISION_128 = 108,
        CM_PRECISION_256 = 109,
        CM_PRECISION_OTHER = 110,
        CM_LIGHT_PARAMETERS = 111,
        CM_PREVIEW = 112,
        CM_ROTATE_X = 113,
        CM_BACKGROUND_COLOR = 114,
        CM_SURFACE_COLOR = 115,
        CM_ROTATE_Y = 116,
        CM_ROTATE_Z = 117,
        CM_TRANSFORM = 118,
        CM_EXPORT_MESH = 119,
        CM_EXIT = 24310,
    };

    // What the last paint did, for whoever needs to know (tests, benchmarks).
    enum class PaintKind { none, copy, preview, full };

    explicit TDoNothingWindow(std::unique_ptr<CommonDialogs> dialogs = std::make_unique<QtCommonDialogs>());
    ~TDoNothingWindow() override;

    // The menu item that sends a command.
    QAction* command(int id) const;
    DrawingView* client() const { return view; }
    PaintKind lastPaint() const { return lastPaintKind; }

    // Handlers, named as the response table names them.
    void EvSize(int cx, int cy);
    void Paint();
    void EvLButtonDown(int x, int y);
    void EvRButtonDown(int x, int y);
    void EvMouseMove(int x, int y);
    void EvLButtonUp();
    void EvRButtonUp();
    void CmLoadSurface();
    void CmSaveSurface();
    void CmSaveBitmap();
    void CmExportMesh();
    // Loads a surface file as Load Surface does, and offers its name next time.
    void loadSurfaceFrom(const QString& path);
    void CmAbout();
    void CmPrecision(int id);
    void CmPrecisionOther();
    void CmEditSurface();
    void CmPreview();
    void CmLightParameters();
    void CmBackgroundColor();
    void CmSurfaceColor();
    void CmRotateX();
    void CmRotateY();
    void CmRotateZ();
    void CmTransform();

    std::unique_ptr<DSurface> surface;
    ShadePalette palette;  // the 193 entries the palette-relative colours and bitmaps use
    int previewMode = 0;
    int dragging = 0;
    int leftDrag = 0;
    int pressX = 0, pressY = 0;
    float pressAngleX = 0, pressAngleY = 0, pressAngleZ = 0;
    int pressEyeDistance = 0;
    std::unique_ptr<DrawingSurface> offscreenBitmap;  // the last full picture, viewWidth by viewHeight
    int needsRender = 0;
    struct SurfaceEditBuffer SurfaceEditBuffer;
    struct PreviewEditBuffer PreviewEditBuffer;
    struct LightEditBuffer LightEditBuffer;
    // Built once, executed again at every use; owned through Qt's parent.
    MonTDialog* surfaceDialog;
    MonTDialogPrev* previewDialog;
    DDialogLight* lightDialog;
    DDialogTransform* transformDialog;
    FileDialogRecord surfaceFileData;
    FileDialogRecord bitmapFileData;
    FileDialogRecord meshFileData;
    std::unique_ptr<CommonDialogs> dialogs;
    // Each colour command's own custom colours, made on its first use.
    std::optional<std::array<QColor, 16>> backgroundCustomColors;
    std::optional<std::array<QColor, 16>> surfaceCustomColors;
    // Paces animation replays: the next frame boundary of the window's screen.
    std::function<void()> retraceWait;

    // Sets needsRender and asks for one paint of the whole client area (requests merge).
    void requestRender();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A surface file dropped on the window is loaded.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenu();
    void press(bool left, int x, int y);
    void release();
    void playAnimation(const std::function<void(DrawingSurface& frame, int i)>& drawFrame, const char* question);
    void rotate(int axis, const char* question);
    void CheckPrecisionItem(int id);
    void showPrecisionChecks();
    QAction* addCommand(QMenu* menu, const char* text, int id);

    DrawingView* view;
    std::map<int, QAction*> actions;
    int checkedPrecisionItem = CM_PRECISION_32;
    int previousWidth = 0, previousHeight = 0;
    PaintKind lastPaintKind = PaintKind::none;
};
