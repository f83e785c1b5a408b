#include "FileCommands.h"

#include "CommandContext.h"
#include "DSurfaceParam.h"
#include "DrawingSurface.h"
#include "ExportPictureDialog.h"
#include "FileChoice.h"
#include "FileIO.h"
#include "MeshFile.h"
#include "Messages.h"
#include "NumberText.h"
#include "PictureFile.h"
#include "ShadePalette.h"
#include "SurfaceRenderer.h"
#include "SvgFile.h"
#include "ViewSettings.h"
#include "WorkWithProgress.h"

#include <new>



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
    try {
        reported(localPath(*path),
                 writePicture(localPath(*path), format, shown, shown.width(), shown.height(), context.shadePalette()));
    } catch (const std::bad_alloc&) {
        showMessage({" Not enough memory to encode the picture ", "File Error", MessageIcon::warning,
                     MessageButtons::ok});
    }
}

namespace {

// An SVG drawing cannot show the exact hidden surfaces; true, with a message, when it is asked for.
bool refusedAsDrawing(HiddenSurfaces hidden)
{
    if (hidden != HiddenSurfaces::exact)
        return false;
    showMessage({"An SVG drawing is a list of polygons: it cannot show the exact hidden surfaces.\nChoose "
                 "Options > Hidden Surfaces > Painter's Order to save one.",
                 "File Error", MessageIcon::warning, MessageButtons::ok});
    return true;
}

}  // namespace

void FileCommands::saveDrawing(const std::string& path, int width, int height)
{
    if (refusedAsDrawing(context.hiddenSurfaces()))
        return;
    DSurface& surface = context.currentSurface();
    surface.bringUpToDate();
    reported(path, writeWholeFile(path, encodeSvg(surface, width, height)));
}

void FileCommands::exportPicture()
{
    const DrawingSurface& shown = context.picture();
    ExportPictureDialog sizes(context.dialogParent(), shown.width(), shown.height());
    if (sizes.exec() != QDialog::Accepted)
        return;
    const std::optional<QString> chosen = context.commonDialogs().saveFile(context.dialogParent(), pictureFileData);
    if (!chosen)
        return;
    const std::string path = localPath(*chosen);
    const bool drawing = wants(*chosen, pictureFileData.selectedFilter, "SVG");
    const HiddenSurfaces hidden = context.hiddenSurfaces();
    if (drawing && refusedAsDrawing(hidden))
        return;
    const PictureFormat format =
        wants(*chosen, pictureFileData.selectedFilter, "BMP") ? PictureFormat::bitmap : PictureFormat::png;
    const int width = sizes.pictureWidth(), height = sizes.pictureHeight();
    // The picture is drawn from a copy of the view, so that the window stays free meanwhile.
    const DSurface& current = context.currentSurface();
    DSurfaceParam copy(current.nu, current.nv);
    copy.copyFrom(current);
    copy.setViewAngles(current.angleX, current.angleY, current.angleZ);
    copy.setLight({current.lightX, current.lightY, current.lightZ, current.ambient, current.diffuse,
                   current.reflexionRate, current.reflexionPower});
    copy.setViewSize(width, height);
    centreSquare(copy, width, height);
    std::optional<std::string> bytes;
    bool memoryShort = false;
    const bool finished = workWithProgress(
        context.dialogParent(), "Export Picture", "Drawing the picture...", 0,
        [&](std::atomic<int>&, const std::atomic<bool>&) {
            try {
                if (drawing) {
                    copy.bringUpToDate();
                    bytes = encodeSvg(copy, width, height);
                    return;
                }
                DrawingSurface picture(width, height);
                draw(copy, picture, width, height, hidden);
                bytes = encodePicture(format, picture, width, height, buildPalette(copy));
            } catch (const std::bad_alloc&) {
                memoryShort = true;
            }
        });
    if (!finished)
        return;
    if (memoryShort) {
        showMessage({" Not enough memory for a picture of " + formatInt(width) + " x " + formatInt(height) + " ",
                     "Export Picture", MessageIcon::warning, MessageButtons::ok});
        return;
    }
    reported(path, bytes ? writeWholeFile(path, *bytes)
                         : FileOutcome{FileStatus::cannotWrite, "The picture could not be encoded"});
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
