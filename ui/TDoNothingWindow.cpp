#include "TDoNothingWindow.h"

#include "CheckedMath.h"
#include "DSurfaceParam.h"
#include "DrawingView.h"
#include "Messages.h"
#include "NumberText.h"
#include "PreviewRenderer.h"
#include "RetraceWait.h"
#include "SurfaceRenderer.h"
#include "Text1252.h"
#include "ViewSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <tuple>

namespace {

// The first local file of a drag, if any.
QString droppedFile(const QMimeData* data)
{
    if (data == nullptr)
        return QString();
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return QString();
}

}  // namespace

TDoNothingWindow::TDoNothingWindow(std::unique_ptr<CommonDialogs> commonDialogs, std::unique_ptr<DSurface> start)
    : surface(start ? std::move(start) : std::make_unique<DSurfaceParam>(32, 32)),
      dialogs(std::move(commonDialogs)),
      view(new DrawingView(this))
{
    retraceWait = [this] { ::waitForRetrace(this); };
    setWindowTitle("Velmora Ver 1.05");
    palette = buildPalette(*surface);
    setAcceptDrops(true);
    view->setHandlers({
        [this](int w, int h) { EvSize(w, h); },
        [this] { Paint(); },
        [this](Qt::MouseButton b, int x, int y) {
            if (b == Qt::LeftButton)
                EvLButtonDown(x, y);
            else if (b == Qt::RightButton)
                EvRButtonDown(x, y);
        },
        [this](Qt::MouseButton b, int, int) {
            if (b == Qt::LeftButton)
                EvLButtonUp();
            else if (b == Qt::RightButton)
                EvRButtonUp();
        },
        [this](int x, int y) { EvMouseMove(x, y); },
    });
    setCentralWidget(view);
    buildMenu();
    resize(800, 640);
}

TDoNothingWindow::~TDoNothingWindow()
{
    drawing.stop();
}

QAction* TDoNothingWindow::addCommand(QMenu* menu, const char* text, int id)
{
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setData(id);
    // Connected before the command's own handler: every command finds no drawing under way.
    connect(action, &QAction::triggered, this, [this] { stopDrawing(); });
    actions[id] = action;
    return action;
}

void TDoNothingWindow::buildMenu()
{
    QMenu* file = menuBar()->addMenu("&File");
    connect(addCommand(file, "&Load Surface", CM_LOAD_SURFACE), &QAction::triggered, this, [this] { CmLoadSurface(); });
    connect(addCommand(file, "&Save Surface", CM_SAVE_SURFACE), &QAction::triggered, this, [this] { CmSaveSurface(); });
    file->addSeparator();
    connect(addCommand(file, "Save as &Bitmap (.BMP)", CM_SAVE_BITMAP), &QAction::triggered, this,
            [this] { CmSaveBitmap(); });
    connect(addCommand(file, "Export &Picture...", CM_EXPORT_PICTURE), &QAction::triggered, this,
            [this] { CmExportPicture(); });
    connect(addCommand(file, "Export &Mesh...", CM_EXPORT_MESH), &QAction::triggered, this, [this] { CmExportMesh(); });
    connect(addCommand(file, "Export &Animation...", CM_EXPORT_ANIMATION), &QAction::triggered, this,
            [this] { CmExportAnimation(); });
    file->addSeparator();
    connect(addCommand(file, "About", CM_ABOUT), &QAction::triggered, this, [this] { CmAbout(); });
    file->addSeparator();
    connect(addCommand(file, "Exit", CM_EXIT), &QAction::triggered, this, [this] { close(); });
    actions[CM_LOAD_SURFACE]->setShortcut(QKeySequence("Ctrl+O"));
    actions[CM_SAVE_SURFACE]->setShortcut(QKeySequence("Ctrl+S"));
    actions[CM_SAVE_BITMAP]->setShortcut(QKeySequence("Ctrl+B"));
    actions[CM_EXIT]->setShortcut(QKeySequence("Ctrl+Q"));

    QMenu* edit = menuBar()->addMenu("&Edit");
    connect(addCommand(edit, "&Surface", CM_EDIT_SURFACE), &QAction::triggered, this, [this] { CmEditSurface(); });
    QMenu* precision = edit->addMenu("&Precision");
    const struct {
        const char* text;
        int id;
    } sizes[] = {{"16 * 16", CM_PRECISION_16},   {"32 * 32", CM_PRECISION_32},   {"64 * 64", CM_PRECISION_64},
                 {"128 * 128", CM_PRECISION_128}, {"256 * 256", CM_PRECISION_256}};
    // The check marks are the window's to set: a click's own toggle is undone first.
    for (const auto& size : sizes) {
        QAction* action = addCommand(precision, size.text, size.id);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, id = size.id] {
            showPrecisionChecks();
            CmPrecision(id);
        });
    }
    QAction* other = addCommand(precision, "&Other", CM_PRECISION_OTHER);
    other->setCheckable(true);
    connect(other, &QAction::triggered, this, [this] {
        showPrecisionChecks();
        CmPrecisionOther();
    });
    showPrecisionChecks();
    connect(addCommand(edit, "Light Paramaters", CM_LIGHT_PARAMETERS), &QAction::triggered, this,
            [this] { CmLightParameters(); });

    QMenu* options = menuBar()->addMenu("&Options");
    connect(addCommand(options, "&Preview     ", CM_PREVIEW), &QAction::triggered, this, [this] { CmPreview(); });
    connect(addCommand(options, "&Background Color", CM_BACKGROUND_COLOR), &QAction::triggered, this,
            [this] { CmBackgroundColor(); });
    connect(addCommand(options, "&Surface Color", CM_SURFACE_COLOR), &QAction::triggered, this,
            [this] { CmSurfaceColor(); });
    QMenu* hiddenSurfaces = options->addMenu("&Hidden Surfaces");
    auto* modes = new QActionGroup(this);
    for (const auto& [text, id, mode] :
         {std::tuple{"&Painter's Order", CM_HIDDEN_PAINTER, HiddenSurfaces::painter},
          std::tuple{"&Exact (Depth per Pixel)", CM_HIDDEN_EXACT, HiddenSurfaces::exact}}) {
        QAction* action = addCommand(hiddenSurfaces, text, id);
        action->setCheckable(true);
        action->setChecked(mode == hidden);
        modes->addAction(action);
        connect(action, &QAction::triggered, this, [this, m = mode] { CmHiddenSurfaces(m); });
    }

    QMenu* animate = menuBar()->addMenu("&Animate");
    connect(addCommand(animate, "Rotate around &X", CM_ROTATE_X), &QAction::triggered, this, [this] { CmRotateX(); });
    connect(addCommand(animate, "Rotate around  &Y", CM_ROTATE_Y), &QAction::triggered, this, [this] { CmRotateY(); });
    connect(addCommand(animate, "Rotate around &Z", CM_ROTATE_Z), &QAction::triggered, this, [this] { CmRotateZ(); });
    connect(addCommand(animate, "Transform ", CM_TRANSFORM), &QAction::triggered, this, [this] { CmTransform(); });
}

QAction* TDoNothingWindow::command(int id) const
{
    const auto found = actions.find(id);
    return found == actions.end() ? nullptr : found->second;
}

void TDoNothingWindow::requestRender()
{
    needsRender = 1;
    view->update();
}

DrawingSurface& TDoNothingWindow::picture()
{
    return view->picture();
}

void TDoNothingWindow::presentPicture()
{
    view->presentNow();
}

void TDoNothingWindow::keepPictureShown()
{
    const int copyWidth = static_cast<int>(surface->viewWidth), copyHeight = static_cast<int>(surface->viewHeight);
    if (!offscreenBitmap)
        offscreenBitmap = std::make_unique<DrawingSurface>(copyWidth, copyHeight);
    offscreenBitmap->copyFrom(view->picture(), 0, 0, copyWidth, copyHeight, 0, 0);
}

void TDoNothingWindow::Paint()
{
    DrawingSurface& target = view->picture();
    const int width = target.width(), height = target.height();
    if (needsRender == 0) {
        if (offscreenBitmap)
            target.copyFrom(*offscreenBitmap, 0, 0, static_cast<int>(surface->viewWidth),
                            static_cast<int>(surface->viewHeight), 0, 0);
        lastPaintKind = drawing.pending() ? PaintKind::drawing : PaintKind::copy;
    } else if (previewMode == 1) {
        stopDrawingInFlight();
        drawPreview(*surface, target, width, height, hidden);
        lastPaintKind = PaintKind::preview;
    } else {
        drawFullPicture(target);
    }
    needsRender = 0;
    if (!drawing.pending())
        reportMathErrors();
}

void TDoNothingWindow::drawFullPicture(DrawingSurface& target)
{
    stopDrawingInFlight();  // a newer request supersedes the one in flight
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int width = target.width(), height = target.height();
    drawing.start(
        [this, width, height, mode = hidden](DrawingSurface& picture) { draw(*surface, picture, width, height, mode); },
        width, height);
    if (drawing.waitFor(drawingWait)) {
        showFullPicture(target, drawing.take());
        return;
    }
    // Until it is done, the last picture stays.
    if (offscreenBitmap)
        target.copyFrom(*offscreenBitmap, 0, 0, static_cast<int>(surface->viewWidth),
                        static_cast<int>(surface->viewHeight), 0, 0);
    lastPaintKind = PaintKind::drawing;
}

void TDoNothingWindow::showFullPicture(DrawingSurface& target, std::unique_ptr<DrawingSurface> finished)
{
    QApplication::restoreOverrideCursor();
    target.copyFrom(*finished, 0, 0, finished->width(), finished->height(), 0, 0);
    const int copyWidth = static_cast<int>(surface->viewWidth), copyHeight = static_cast<int>(surface->viewHeight);
    offscreenBitmap = std::make_unique<DrawingSurface>(copyWidth, copyHeight);
    offscreenBitmap->copyFrom(target, 0, 0, copyWidth, copyHeight, 0, 0);
    lastPaintKind = PaintKind::full;
}

void TDoNothingWindow::showFinishedDrawing()
{
    showFullPicture(view->picture(), drawing.take());
    view->presentNow();
    reportMathErrors();
}

void TDoNothingWindow::reportMathErrors()
{
    if (surface->mathErrorSeen == 0)
        return;
    surface->mathErrorSeen = 0;
    // Shown once the paint is over: a paint event may not run a nested event loop.
    QTimer::singleShot(0, this, [] {
        showMessage({mathWarningText, mathWarningCaption, MessageIcon::warning, MessageButtons::ok});
    });
}

bool TDoNothingWindow::stopDrawingInFlight()
{
    if (!drawing.stop())
        return false;
    QApplication::restoreOverrideCursor();
    return true;
}

void TDoNothingWindow::stopDrawing()
{
    if (stopDrawingInFlight())
        requestRender();
}

void TDoNothingWindow::EvSize(int cx, int cy)
{
    stopDrawing();
    surface->setViewSize(cx, cy);
    if (cx == previousWidth && cy == previousHeight)
        return;
    centreSquare(*surface, cx, cy);
    requestRender();
    previousWidth = cx;
    previousHeight = cy;
}

void TDoNothingWindow::press(bool left, int x, int y)
{
    stopDrawing();
    leftDrag = left ? 1 : 0;
    previewMode = 1;
    dragging = 1;
    pressX = x;
    pressY = y;
    pressAngleX = surface->angleX;
    pressAngleY = surface->angleY;
    pressAngleZ = surface->angleZ;
    pressEyeDistance = surface->eyeDistance;
    requestRender();
}

void TDoNothingWindow::EvLButtonDown(int x, int y)
{
    press(true, x, y);
}

void TDoNothingWindow::EvRButtonDown(int x, int y)
{
    press(false, x, y);
}

void TDoNothingWindow::EvMouseMove(int x, int y)
{
    if (dragging == 0)
        return;
    stopDrawing();
    previewMode = 1;
    const int dx = x - pressX, dy = y - pressY;
    if (leftDrag != 0) {
        surface->setViewAngles(static_cast<float>(pressAngleX + dx * pi / 180),
                               static_cast<float>(pressAngleY + dy * pi / 180), surface->angleZ);
    } else {
        surface->setViewAngles(surface->angleX, surface->angleY, static_cast<float>(pressAngleZ + dx * pi / 180));
        surface->setEyeDistance(pressEyeDistance + dy);
    }
    requestRender();
}

void TDoNothingWindow::release()
{
    stopDrawing();
    dragging = 0;
    previewMode = 0;
    requestRender();
}

void TDoNothingWindow::EvLButtonUp()
{
    release();
}

void TDoNothingWindow::EvRButtonUp()
{
    release();
}

void TDoNothingWindow::showPrecisionChecks()
{
    for (const int item : {CM_PRECISION_16, CM_PRECISION_32, CM_PRECISION_64, CM_PRECISION_128, CM_PRECISION_256,
                           CM_PRECISION_OTHER})
        actions[item]->setChecked(item == checkedPrecisionItem);
}

void TDoNothingWindow::CheckPrecisionItem(int id)
{
    checkedPrecisionItem = id;
    showPrecisionChecks();
}

void TDoNothingWindow::CmPrecision(int id)
{
    static const std::map<int, int> sizes = {{CM_PRECISION_16, 16},
                                             {CM_PRECISION_32, 32},
                                             {CM_PRECISION_64, 64},
                                             {CM_PRECISION_128, 128},
                                             {CM_PRECISION_256, 256}};
    CheckPrecisionItem(id);
    const int n = sizes.at(id);
    surface->setPrecision(n, n);
    requestRender();
}

void TDoNothingWindow::CmPrecisionOther()
{
    const std::optional<QString> answer =
        dialogs->text(this, "Nb of faces", "Square root of the number of faces ? :", "30", 49);
    if (!answer)
        return;
    long n = parseAtol(toWindows1252(*answer));
    if (n < 1)
        n = 1;
    if (n > maxGridCells) {
        showMessage({" The grid can have at most 4096 * 4096 faces ", " Error : ", MessageIcon::warning,
                     MessageButtons::ok});
        return;
    }
    CheckPrecisionItem(CM_PRECISION_OTHER);
    surface->setPrecision(static_cast<int>(n), static_cast<int>(n));
    requestRender();
}

void TDoNothingWindow::CmHiddenSurfaces(HiddenSurfaces mode)
{
    if (mode == hidden)
        return;
    hidden = mode;
    requestRender();
}

void TDoNothingWindow::CmAbout()
{
    showMessage({"Velmora Ver 1.05\n\nA viewer of parametric surfaces x(u,v), y(u,v), z(u,v).\n\nThe Velmora developers",
                 " ABOUT ... ", MessageIcon::none, MessageButtons::ok});
}

void TDoNothingWindow::closeEvent(QCloseEvent* event)
{
    stopDrawingInFlight();
    event->accept();  // Exit never asks
}

void TDoNothingWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TDoNothingWindow::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    loadSurfaceFrom(path);
}
