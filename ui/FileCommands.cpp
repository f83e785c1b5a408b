#include "FileCommands.h"

#include "CommandContext.h"
#include "DSurface.h"
#include "DrawingSurface.h"
#include "FileIO.h"
#include "MeshFile.h"
#include "Messages.h"
#include "NumberText.h"
#include "PictureFile.h"

#include <QFile>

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

// Whether a file was written; when not, the user is told which and why.
bool reported(const std::string& path, const FileOutcome& outcome)
{
    if (!outcome.ok())
        showMessage({fileProblem(outcome.status == FileStatus::cannotWrite ? "Unable to write file"
                                                                           : "Unable to open file",
                                 path, outcome.reason),
                     "File Error", MessageIcon::warning, MessageButtons::ok});
    return outcome.ok();
}

}  // namespace

FileCommands::FileCommands(CommandContext& commandContext) : context(commandContext)
{
}

void FileCommands::loadSurfaceFrom(const QString& path)
{
    surfaceFileData.fileName = path;
    context.currentSurface().load(localPath(path).c_str());
    context.requestRender();
}

void FileCommands::loadSurface()
{
    const std::optional<QString> path = context.commonDialogs().openFile(context.dialogParent(), surfaceFileData);
    if (path)
        loadSurfaceFrom(*path);
}

void FileCommands::saveSurface()
{
    const std::optional<QString> path = context.commonDialogs().saveFile(context.dialogParent(), surfaceFileData);
    if (path)
        context.currentSurface().save(localPath(*path).c_str());
}

// From the window's own copy of what it shows: no screen grab, nothing redrawn.
void FileCommands::saveBitmap()
{
    const std::optional<QString> path = context.commonDialogs().saveFile(context.dialogParent(), bitmapFileData);
    if (!path)
        return;
    const DrawingSurface& shown = context.picture();
    const PictureFormat format =
        wants(*path, bitmapFileData.selectedFilter, "PNG") ? PictureFormat::png : PictureFormat::bitmap;
    reported(localPath(*path),
             writePicture(localPath(*path), format, shown, shown.width(), shown.height(), context.shadePalette()));
}

void FileCommands::exportMesh()
{
    const std::optional<QString> path = context.commonDialogs().saveFile(context.dialogParent(), meshFileData);
    if (!path)
        return;
    const GridMesh mesh = sampleGridMesh(context.currentSurface());
    const bool stl = wants(*path, meshFileData.selectedFilter, "STL");
    if (reported(localPath(*path), writeWholeFile(localPath(*path), stl ? encodeStl(mesh) : encodeObj(mesh))) &&
        mesh.leftOut > 0)
        showMessage({formatInt(mesh.leftOut) + " of " + formatInt(mesh.nu * mesh.nv) +
                         " faces were left out: some of their points could not be evaluated or are not finite.",
                     "Export Mesh", MessageIcon::information, MessageButtons::ok});
}
