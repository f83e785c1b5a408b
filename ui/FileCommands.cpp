// The File menu's surface, picture and mesh commands, and surface files from the desktop.
#include "BitmapFile.h"
#include "DrawingView.h"
#include "FileIO.h"
#include "MeshFile.h"
#include "Messages.h"
#include "NumberText.h"
#include "PngFile.h"
#include "TDoNothingWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>

namespace {

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The format of a file to write: its extension's, else the chosen filter's.
bool wants(const QString& path, const QString& filter, const char* extension)
{
    const QString suffix = QString(".") + extension;
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return true;
    return !path.contains('.') && filter.contains(QString("*") + suffix, Qt::CaseInsensitive);
}

void reportWrite(FileStatus status)
{
    if (status != FileStatus::ok)
        showMessage({status == FileStatus::cannotWrite ? "Unable to write file" : "Unable to open file", "File Error",
                     MessageIcon::warning, MessageButtons::ok});
}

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

void TDoNothingWindow::loadSurfaceFrom(const QString& path)
{
    surfaceFileData.fileName = path;
    surface->load(localPath(path).c_str());
    requestRender();
}

void TDoNothingWindow::CmLoadSurface()
{
    const std::optional<QString> path = dialogs->openFile(this, surfaceFileData);
    if (path)
        loadSurfaceFrom(*path);
}

void TDoNothingWindow::CmSaveSurface()
{
    const std::optional<QString> path = dialogs->saveFile(this, surfaceFileData);
    if (path)
        surface->save(localPath(*path).c_str());
}

// The picture the window shows, from its own copy: no screen grab, nothing redrawn. The 8-bit
// bitmap unless a PNG is asked for.
void TDoNothingWindow::CmSaveBitmap()
{
    const std::optional<QString> path = dialogs->saveFile(this, bitmapFileData);
    if (!path)
        return;
    const DrawingSurface& shown = client()->picture();
    const bool png = wants(*path, bitmapFileData.selectedFilter, "PNG");
    reportWrite(writeWholeFile(localPath(*path), png ? encodePng(shown, shown.width(), shown.height())
                                                     : encodeBitmap(shown, shown.width(), shown.height(), palette)));
}

void TDoNothingWindow::CmExportMesh()
{
    const std::optional<QString> path = dialogs->saveFile(this, meshFileData);
    if (!path)
        return;
    const GridMesh mesh = sampleGridMesh(*surface);
    const bool stl = wants(*path, meshFileData.selectedFilter, "STL");
    const FileStatus status = writeWholeFile(localPath(*path), stl ? encodeStl(mesh) : encodeObj(mesh));
    reportWrite(status);
    if (status == FileStatus::ok && mesh.leftOut > 0)
        showMessage({formatInt(mesh.leftOut) + " of " + formatInt(mesh.nu * mesh.nv) +
                         " faces were left out: some of their points could not be evaluated or are not finite.",
                     "Export Mesh", MessageIcon::information, MessageButtons::ok});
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
