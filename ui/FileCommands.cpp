// The File menu's surface and bitmap commands.
#include "BitmapFile.h"
#include "DrawingView.h"
#include "FileIO.h"
#include "Messages.h"
#include "TDoNothingWindow.h"

#include <QFile>

namespace {

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

void TDoNothingWindow::CmLoadSurface()
{
    const std::optional<QString> path = dialogs->openFile(this, surfaceFileData);
    if (!path)
        return;
    surface->load(localPath(*path).c_str());
    requestRender();
}

void TDoNothingWindow::CmSaveSurface()
{
    const std::optional<QString> path = dialogs->saveFile(this, surfaceFileData);
    if (path)
        surface->save(localPath(*path).c_str());
}

// The picture the window shows, from its own copy: no screen grab, nothing redrawn.
void TDoNothingWindow::CmSaveBitmap()
{
    const std::optional<QString> path = dialogs->saveFile(this, bitmapFileData);
    if (!path)
        return;
    const DrawingSurface& shown = client()->picture();
    const FileStatus status =
        writeWholeFile(localPath(*path), encodeBitmap(shown, shown.width(), shown.height(), palette));
    if (status != FileStatus::ok)
        showMessage({status == FileStatus::cannotWrite ? "Unable to write file" : "Unable to open file", "File Error",
                     MessageIcon::warning, MessageButtons::ok});
}
