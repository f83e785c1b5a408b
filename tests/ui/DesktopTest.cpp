// What users expect of a desktop program beyond the original menus: PNG pictures, mesh export,
// surface files opened from the command line or dropped on the window.
#include "MeshFile.h"
#include "PngFile.h"
#include "TempDir.h"
#include "WindowFixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <cstring>

namespace {

// A sphere, as a surface file.
const char kSurface[] = "0 6.28319 -1.5 1.5\n4*cos(v)*cos(u)\n4*cos(v)*sin(u)\n4*sin(v)\n";

TEST_F(WindowFixture, PicturesArePngByExtensionOrFilterAndBmpOtherwise)
{
    TempDir dir;
    const DrawingSurface& shown = client()->picture();
    const struct {
        const char* name;
        const char* filter;
        bool png;
    } cases[] = {{"a.png", "", true},
                 {"b.PNG", "Bitmap File (*.BMP)", true},
                 {"c.bmp", "PNG Image (*.PNG)", false},
                 {"d", "PNG Image (*.PNG)", true},
                 {"e", "Bitmap File (*.BMP)", false}};
    for (const auto& c : cases) {
        dialogs->files.push_back(QString::fromStdString(dir.path(c.name)));
        dialogs->filters.push_back(c.filter);
        trigger(TDoNothingWindow::CM_SAVE_BITMAP);
        const std::string bytes = TempDir::read(dir.path(c.name));
        if (c.png)
            EXPECT_EQ(bytes, encodePng(shown, shown.width(), shown.height()).value()) << c.name;
        else
            EXPECT_EQ(bytes.substr(0, 2), "BM") << c.name;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WindowFixture, MeshesExportAsObjOrStl)
{
    TempDir dir;
    dialogs->files.push_back(QString::fromStdString(dir.path("mesh.obj")));
    trigger(TDoNothingWindow::CM_EXPORT_MESH);
    EXPECT_EQ(TempDir::read(dir.path("mesh.obj")), encodeObj(gridPolygonMesh(surface())));
    EXPECT_EQ(dialogs->offeredFilters.back(),
              "Wavefront OBJ (*.OBJ);;STL (*.STL);;PLY with Colours (*.PLY);;glTF Binary (*.GLB)");

    dialogs->files.push_back(QString::fromStdString(dir.path("mesh.stl")));
    trigger(TDoNothingWindow::CM_EXPORT_MESH);
    const std::string stl = TempDir::read(dir.path("mesh.stl"));
    EXPECT_EQ(stl.size(), encodeStl(gridPolygonMesh(surface())).size());
    // The default surface is closed along v and ends in a point: its seam and its tip are joined.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().caption, "Export Mesh");
    EXPECT_NE(messages.shown.back().text.find("points where the surface meets itself"), std::string::npos)
        << messages.shown.back().text;

    // By the filter chosen, a PLY with the colours: velmora-render's file of the same view.
    dialogs->files.push_back(QString::fromStdString(dir.path("coloured")));
    dialogs->filters.push_back("PLY with Colours (*.PLY)");
    trigger(TDoNothingWindow::CM_EXPORT_MESH);
    EXPECT_EQ(TempDir::read(dir.path("coloured")).substr(0, 4), "ply\n");
}

TEST_F(WindowFixture, MeshExportTellsHowManyFacesWereLeftOut)
{
    TempDir dir;
    surface().exprX = std::make_unique<fonction>("sqrt(u-6)");
    dialogs->files.push_back(QString::fromStdString(dir.path("mesh.obj")));
    trigger(TDoNothingWindow::CM_EXPORT_MESH);
    ASSERT_FALSE(messages.shown.empty());
    const MessageRequest& told = messages.shown.back();
    EXPECT_EQ(told.caption, "Export Mesh");
    EXPECT_EQ(told.text.rfind("512 of 1024 faces were left out", 0), 0u) << told.text;
}

TEST_F(WindowFixture, ASurfaceFileFromTheDesktopLoadsAsLoadSurfaceDoes)
{
    TempDir dir;
    const QString path = QString::fromStdString(dir.write("sphere.vlm", kSurface));
    window->loadSurfaceFrom(path);  // what velmora FILE.vlm does at start
    settle();
    EXPECT_EQ(surface().exprZ->print(), "4*sin(v)");
    EXPECT_EQ(window->lastPaint(), TDoNothingWindow::PaintKind::full);
    trigger(TDoNothingWindow::CM_LOAD_SURFACE);
    trigger(TDoNothingWindow::CM_SAVE_SURFACE);
    ASSERT_EQ(dialogs->offeredNames.size(), 2u);
    EXPECT_EQ(dialogs->offeredNames[0], path) << "offered again by Load";
    EXPECT_EQ(dialogs->offeredNames[1], path) << "and by Save";

    surface().exprZ = std::make_unique<fonction>("0");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    settle();
    EXPECT_EQ(surface().exprZ->print(), "4*sin(v)");

    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

}  // namespace
