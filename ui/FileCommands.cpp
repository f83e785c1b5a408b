#include "FileCommands.h"

#include "CommandContext.h"
#include "DSurface.h"
#include "DrawingSurface.h"
#include "FileChoice.h"
#include "FileIO.h"
#include "MeshFile.h"
#include "Messages.h"
#include "NumberText.h"
#include "PictureFile.h"
#include "SvgFile.h"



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
    if (wants(*path, bitmapFileData.selectedFilter, "SVG")) {
        saveDrawing(localPath(*path), shown.width(), shown.height());
        return;
    }
    const PictureFormat format =
        wants(*path, bitmapFileData.selectedFilter, "PNG") ? PictureFormat::png : PictureFormat::bitmap;
    reported(localPath(*path),
             writePicture(localPath(*path), format, shown, shown.width(), shown.height(), context.shadePalette()));
}

void FileCommands::saveDrawing(const std::string& path, int width, int height)
{
    if (context.hiddenSurfaces() == HiddenSurfaces::exact) {
        showMessage({"An SVG drawing is a list of polygons: it cannot show the exact hidden surfaces.\nChoose "
                     "Options > Hidden Surfaces > Painter's Order to save one.",
                     "File Error", MessageIcon::warning, MessageButtons::ok});
        return;
    }
    DSurface& surface = context.currentSurface();
    surface.bringUpToDate();
    reported(path, writeWholeFile(path, encodeSvg(surface, width, height)));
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
