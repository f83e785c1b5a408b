// Implicit surfaces in the window: edited, drawn as velmora-render draws them, saved and loaded
// as .vli files, refused with the reason, turned by the mouse with the coarse preview, and the
// gallery that opens any of its surfaces.
#include "DSurfaceImplicit.h"
#include "GalleryDialog.h"
#include "ImplicitSurfaceDialog.h"
#include "ModalScript.h"
#include "PictureBytes.h"
#include "PngDecode.h"
#include "RenderRun.h"
#include "TempDir.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

namespace {

using PaintKind = TDoNothingWindow::PaintKind;

// Fills the implicit surface dialog and presses OK.
void typeImplicit(const char* F, const std::array<const char*, 6>& box, int cells)
{
    whenOpen<ImplicitSurfaceDialog>([F, box, cells](ImplicitSurfaceDialog* d) {
        d->findChild<QLineEdit*>("F")->setText(F);
        static const char* const kNames[6] = {"x0", "x1", "y0", "y1", "z0", "z1"};
        for (int k = 0; k < 6; ++k)
            d->findChild<QLineEdit*>(kNames[k])->setText(box[static_cast<std::size_t>(k)]);
        d->findChild<QSpinBox*>("cells")->setValue(cells);
        d->accept();
    });
}

TEST_F(WindowFixture, AnImplicitSurfaceIsDrawnAsVelmoraRenderDrawsIt)
{
    typeImplicit("(sqrt(x^2+y^2)-1)^2+z^2-0.16", {"-1.5", "1.5", "-1.5", "1.5", "-0.5", "0.5"}, 40);
    trigger(TDoNothingWindow::CM_EDIT_IMPLICIT);
    ASSERT_NE(surface().triangleMesh(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(window->command(TDoNothingWindow::CM_PRECISION_OTHER)->isChecked()) << "40 cells is no listed size";
    const DrawingSurface& shown = client()->picture();
    TempDir dir;
    const std::string size = std::to_string(shown.width()) + "x" + std::to_string(shown.height());
    const RenderRun run = runRender({"--implicit", "(sqrt(x^2+y^2)-1)^2+z^2-0.16", "--box", "-1.5,1.5,-1.5,1.5,-0.5,0.5",
                                     "--cells", "40", "--size", size, "-o", dir.path("a.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(decode(TempDir::read(dir.path("a.png"))).rgb, rgbOf(shown));

    // Saved as an implicit surface file, which velmora-render draws the same.
    dialogs->files.push_back(QString::fromStdString(dir.path("t.vli")));
    trigger(TDoNothingWindow::CM_SAVE_SURFACE);
    EXPECT_EQ(dialogs->offeredFilters.back(), "Implicit Surface Files (*.VLI)");
    EXPECT_EQ(TempDir::read(dir.path("t.vli")), "(sqrt(x^2+y^2)-1)^2+z^2-0.16\r\n-1.5\r\n1.5\r\n-1.5\r\n1.5\r\n-0.5\r\n0.5\r\n40\r\n");
    const RenderRun again = runRender({dir.path("t.vli"), "--size", size, "-o", dir.path("b.png")});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(TempDir::read(dir.path("a.png")), TempDir::read(dir.path("b.png")));

    // Precision sets its cells; a parametric file brings a grid surface back, on its old grid.
    trigger(TDoNothingWindow::CM_PRECISION_64);
    EXPECT_EQ(dynamic_cast<DSurfaceImplicit&>(surface()).cells(), 64);
    dialogs->files.push_back(QString::fromStdString(std::string(VELMORA_EXAMPLES_DIR) + "/torus.vlm"));
    trigger(TDoNothingWindow::CM_LOAD_SURFACE);
    EXPECT_EQ(surface().triangleMesh(), nullptr);
    EXPECT_EQ(surface().nu, 32);
    EXPECT_TRUE(window->command(TDoNothingWindow::CM_PRECISION_32)->isChecked());
    // And the .vli file loads back as the implicit surface.
    dialogs->files.push_back(QString::fromStdString(dir.path("t.vli")));
    trigger(TDoNothingWindow::CM_LOAD_SURFACE);
    ASSERT_NE(surface().triangleMesh(), nullptr);
    EXPECT_EQ(dynamic_cast<DSurfaceImplicit&>(surface()).cells(), 40);
}

// A function that cannot be evaluated is refused with which field, where and what to write;
// the dialog comes back with the text as typed; Cancel then keeps the surface as it was.
TEST_F(WindowFixture, ABadImplicitSurfaceIsRefusedAndChangesNothing)
{
    whenOpen<ImplicitSurfaceDialog>([](ImplicitSurfaceDialog* d) {
        d->findChild<QLineEdit*>("F")->setText("x*x+y*y+u");
        d->accept();
        whenOpen<ImplicitSurfaceDialog>([](ImplicitSurfaceDialog* again) {
            EXPECT_EQ(again->findChild<QLineEdit*>("F")->text(), "x*x+y*y+u");
            EXPECT_EQ(again->findChild<QLineEdit*>("F")->cursorPosition(), 8);
            again->findChild<QLineEdit*>("x1")->setText("-9");
            again->findChild<QLineEdit*>("F")->setText("x*x+y*y+z*z-1");
            again->accept();
            whenOpen<ImplicitSurfaceDialog>([](ImplicitSurfaceDialog* third) { third->reject(); });
        });
    });
    trigger(TDoNothingWindow::CM_EDIT_IMPLICIT);
    EXPECT_EQ(surface().triangleMesh(), nullptr) << "still the parametric surface";
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[0].text.find("F(x,y,z), character 9: the language has no u: the variables are x, y and z"),
              std::string::npos)
        << messages.shown[0].text;
    EXPECT_NE(messages.shown[1].text.find("The box's x interval"), std::string::npos) << messages.shown[1].text;
}

// While the mouse turns an implicit surface, the preview draws its coarser mesh; the full
// picture comes when the button is released.
TEST_F(WindowFixture, DraggingAnImplicitSurfacePreviewsItsCoarseMesh)
{
    typeImplicit("x*x+y*y+z*z-1", {"-1.2", "1.2", "-1.2", "1.2", "-1.2", "1.2"}, 48);
    trigger(TDoNothingWindow::CM_EDIT_IMPLICIT);
    auto& implicit = dynamic_cast<DSurfaceImplicit&>(surface());
    EXPECT_EQ(implicit.previewCells(), 12);
    QTest::mousePress(client(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(client(), QPoint(80, 60));
    settle();
    EXPECT_EQ(window->lastPaint(), PaintKind::preview);
    QTest::mouseRelease(client(), Qt::LeftButton, {}, QPoint(80, 60));
    settle();
    EXPECT_EQ(window->lastPaint(), PaintKind::full);
}

// The gallery lists every entry, draws their thumbnails on a worker thread, filters by name,
// and opens the one chosen in its view.
TEST_F(WindowFixture, TheGalleryOpensTheSurfaceChosen)
{
    whenOpen<GalleryDialog>([](GalleryDialog* d) {
        auto* const list = d->findChild<QListWidget*>("entries");
        EXPECT_GE(list->count(), 100);
        for (int i = 0; i < 300 && d->thumbnailsDrawn() < 5; ++i)
            QTest::qWait(20);
        EXPECT_GE(d->thumbnailsDrawn(), 5) << "thumbnails come while the dialog is open";
        d->findChild<QLineEdit*>("search")->setText("kummer");
        int shown = 0;
        for (int i = 0; i < list->count(); ++i)
            shown += list->item(i)->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, 1);
        d->accept();
    });
    trigger(TDoNothingWindow::CM_GALLERY);
    settle();
    ASSERT_NE(surface().triangleMesh(), nullptr) << "the Kummer surface is implicit";
    EXPECT_EQ(surface().notes.name, "Kummer surface");
    EXPECT_NEAR(surface().angleX, 70 * 3.14159265 / 180, 1e-5) << "in the view its file gives";
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window->lastPaint(), PaintKind::full);
}

}  // namespace
