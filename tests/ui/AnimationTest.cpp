#include "Animation.h"
#include "AnimationFrames.h"
#include "DButtonDraw3.h"
#include "DDialogTransform.h"
#include "DSurfaceParam.h"
#include "ExportAnimationDialog.h"
#include "ModalScript.h"
#include "ProgressCancel.h"
#include "RenderRun.h"
#include "SurfaceRenderer.h"
#include "TempDir.h"
#include "Settings.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <sstream>

namespace {

constexpr double kPi = 3.141592653589793;

bool samePixels(const DrawingSurface& a, const DrawingSurface& b, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

struct AnimationTest : WindowFixture {
    int waits = 0;
    std::vector<DrawingSurface> shownAtWaits;  // what the window showed at each replay wait

    void SetUp() override
    {
        WindowFixture::SetUp();
        window->setRetraceWait([this] {
            ++waits;
            shownAtWaits.push_back(client()->picture());
        });
    }

    // The picture of surface drawn alone at the client's size, centred as the window centres.
    DrawingSurface pictureOf(DSurface& s, HiddenSurfaces hidden = HiddenSurfaces::painter) const
    {
        const int w = client()->picture().width(), h = client()->picture().height();
        s.setViewSize(w, h);
        centreSquare(s, w, h);
        DrawingSurface picture(w, h);
        draw(s, picture, w, h, plainAppearance(hidden));
        return picture;
    }
};

TEST(AnimationFrames, AreMultiplesOfSixteenAboveTheClientWidth)
{
    const int cases[][2] = {{300, 304}, {320, 336}, {100, 112}, {96, 112}, {1, 16}};
    for (const auto& c : cases)
        EXPECT_EQ(memoryBitmapWidth(c[0]), c[1]) << c[0];
    AnimationFrames frames(300, 200);
    for (int i = 0; i < animationFrameCount; ++i) {
        EXPECT_EQ(frames[i].width(), 304);
        EXPECT_EQ(frames[i].height(), 200);
    }
    EXPECT_EQ(animationFrameCount, 36);
}

TEST_F(AnimationTest, RotationsTurnOneAngleFullCircleAndStopAt350Degrees)
{
    const struct {
        int command;
        const char* question;
    } cases[] = {{TDoNothingWindow::CM_ROTATE_X, "Rotate around X \n Replay ?"},
                 {TDoNothingWindow::CM_ROTATE_Y, "Rotate around Y \n Replay ?"},
                 {TDoNothingWindow::CM_ROTATE_Z, "Rotate around Z \n Replay ?"}};
    const float last = static_cast<float>(2 * 35 * kPi / 36.0);
    for (int axis = 0; axis < 3; ++axis) {
        surface().setAngles(0.5235988f, 0.7853982f, 0.2094395f);
        messages.shown.clear();
        trigger(cases[axis].command);
        const float angles[3] = {surface().angleX, surface().angleY, surface().angleZ};
        const float before[3] = {0.5235988f, 0.7853982f, 0.2094395f};
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(angles[a], a == axis ? last : before[a]) << axis << " " << a;
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, cases[axis].question);
        EXPECT_EQ(messages.shown[0].caption, "Animation :");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::question);
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::yesNo);
    }
    EXPECT_EQ(waits, 0) << "No at once: each frame was shown once, while it was drawn";
}

TEST_F(AnimationTest, TheLastFrameBecomesTheOffScreenCopy)
{
    trigger(TDoNothingWindow::CM_ROTATE_X);
    EXPECT_FALSE(window->renderPending());
    DSurfaceParam expected(32, 32);
    expected.setAngles(static_cast<float>(2 * 35 * kPi / 36.0), -1.0f, -1.0f);
    const DrawingSurface last = pictureOf(expected);
    const int w = last.width(), h = last.height();
    EXPECT_TRUE(samePixels(client()->picture(), last, w, h));
    ASSERT_NE(window->offscreenPicture(), nullptr);
    EXPECT_TRUE(samePixels(*window->offscreenPicture(), last, w, h));
    client()->repaint();
    EXPECT_EQ(window->lastPaint(), TDoNothingWindow::PaintKind::copy) << "uncovering shows it without a render";
    EXPECT_TRUE(samePixels(client()->picture(), last, w, h));
}

TEST_F(AnimationTest, EachYesReplaysAllFramesPacedByTheRetrace)
{
    messages.answers = {MessageAnswer::yes, MessageAnswer::yes, MessageAnswer::yes, MessageAnswer::no};
    trigger(TDoNothingWindow::CM_ROTATE_Z);
    EXPECT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(waits, 3 * 36);
    // before the first frame of a replay the window shows the last frame, then frame by frame
    DSurfaceParam expected(32, 32);
    expected.setAngles(-1.0f, -1.0f, 0.0f);
    const DrawingSurface first = pictureOf(expected);
    EXPECT_TRUE(samePixels(shownAtWaits[1], first, first.width(), first.height()));
    EXPECT_TRUE(samePixels(shownAtWaits[37], first, first.width(), first.height()));
}

TEST_F(AnimationTest, MorphRunsFromTheSourceToTheDestinationAndLeavesTheSurface)
{
    TempDir dir;
    const std::string path = dir.write("torus.vlm", "0\r\n6.28\r\n0\r\n6.28\r\n(6+2*cos(v))*cos(u)\r\n"
                                                    "(6+2*cos(v))*sin(u)\r\n2*sin(v)\r\n");
    const std::string before = surface().exprX->print();
    const float angleX = surface().angleX;
    dialogs->files.push_back(QString::fromStdString(path));
    whenOpen<DDialogTransform>([](DDialogTransform* d) {
        EXPECT_EQ(d->windowTitle(), "Transform");
        QTest::mouseClick(d->findChild<QPushButton*>("id102"), Qt::LeftButton);  // Load the TO side
        EXPECT_EQ(d->destination().exprZ->print(), "2*sin(v)");
        EXPECT_EQ(d->source().exprZ->print(), "-7*sin(u+0.0001)/(u+0.0001)");
        EXPECT_EQ(d->destination().xMax, 9.0f);
        QTest::mouseClick(d->findChild<QPushButton*>("id1"), Qt::LeftButton);
    });
    messages.answers = {MessageAnswer::yes, MessageAnswer::no};
    trigger(TDoNothingWindow::CM_TRANSFORM);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Tranform  \n Replay ?");
    EXPECT_EQ(messages.shown[0].caption, "Animation :");
    ASSERT_EQ(waits, 36);

    // frame 0 is the source at the main grid, frame 35 the destination on the same grid
    DSurfaceParam source(32, 32);
    source.copyFrom(surface());
    const DrawingSurface from = pictureOf(source);
    DSurfaceParam dest(32, 32);
    dest.copyFrom(surface());
    ASSERT_TRUE(dest.load(path.c_str()));
    const DrawingSurface to = pictureOf(dest);
    const int w = from.width(), h = from.height();
    EXPECT_TRUE(samePixels(shownAtWaits[1], from, w, h)) << "frame 0";
    EXPECT_TRUE(samePixels(shownAtWaits[0], to, w, h)) << "frame 35, shown before the replay";
    EXPECT_TRUE(samePixels(client()->picture(), to, w, h));
    EXPECT_TRUE(samePixels(*window->offscreenPicture(), to, w, h));
    EXPECT_EQ(surface().exprX->print(), before);
    EXPECT_EQ(surface().angleX, angleX);
    EXPECT_FALSE(window->renderPending());
}

TEST_F(AnimationTest, CancelChangesNothingAndTheThumbnailsStartOverNextTime)
{
    TempDir dir;
    dialogs->files.push_back(QString::fromStdString(dir.write("plane.vlm", "0 1 0 1\nu\nv\n0")));
    whenOpen<DDialogTransform>([](DDialogTransform* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("id101"), Qt::LeftButton);  // Load the FROM side
        EXPECT_EQ(d->source().exprZ->print(), "0");
        QTest::mouseClick(d->findChild<QPushButton*>("id2"), Qt::LeftButton);
    });
    const DrawingSurface shown = client()->picture();
    trigger(TDoNothingWindow::CM_TRANSFORM);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(samePixels(client()->picture(), shown, shown.width(), shown.height()));

    surface().setAngles(0.1f, 0.2f, 0.3f);
    whenOpen<DDialogTransform>([this](DDialogTransform* d) {
        EXPECT_EQ(d->source().exprZ->print(), "-7*sin(u+0.0001)/(u+0.0001)");
        EXPECT_EQ(d->destination().angleY, 0.2f) << "copied from the main surface at every run";
        QTest::mouseClick(d->findChild<QPushButton*>("id102"), Qt::LeftButton);  // Load, then Cancel
        EXPECT_TRUE(dialogs->offeredNames.back().endsWith("plane.vlm")) << "the file record keeps the last name";
        QTest::mouseClick(d->findChild<QPushButton*>("id2"), Qt::LeftButton);
    });
    trigger(TDoNothingWindow::CM_TRANSFORM);
}

}  // namespace

namespace {

// Options > Hidden Surfaces: the shaded picture and the animations follow the choice, and the
// painter's order gives back the painter's picture.
TEST_F(AnimationTest, HiddenSurfacesApplyToThePictureAndTheAnimations)
{
    DSurfaceParam expected(32, 32);
    trigger(TDoNothingWindow::CM_HIDDEN_EXACT);
    EXPECT_TRUE(window->command(TDoNothingWindow::CM_HIDDEN_EXACT)->isChecked());
    EXPECT_FALSE(window->command(TDoNothingWindow::CM_HIDDEN_PAINTER)->isChecked());
    const DrawingSurface exact = pictureOf(expected, HiddenSurfaces::exact);
    EXPECT_TRUE(samePixels(client()->picture(), exact, exact.width(), exact.height()));

    trigger(TDoNothingWindow::CM_ROTATE_X);
    expected.setAngles(static_cast<float>(2 * 35 * kPi / 36.0), -1.0f, -1.0f);
    const DrawingSurface last = pictureOf(expected, HiddenSurfaces::exact);
    EXPECT_TRUE(samePixels(client()->picture(), last, last.width(), last.height()));

    trigger(TDoNothingWindow::CM_HIDDEN_PAINTER);
    EXPECT_TRUE(window->command(TDoNothingWindow::CM_HIDDEN_PAINTER)->isChecked());
    const DrawingSurface painter = pictureOf(expected);
    EXPECT_TRUE(samePixels(client()->picture(), painter, painter.width(), painter.height()));
}

// The replay question waits for the user under the normal cursor.
TEST_F(AnimationTest, TheReplayQuestionHasTheNormalCursor)
{
    bool busy = true;
    const MessageHandler recorder = installMessageHandler([&](const MessageRequest&) {
        busy = QApplication::overrideCursor() != nullptr;
        return MessageAnswer::no;
    });
    trigger(TDoNothingWindow::CM_ROTATE_Y);
    installMessageHandler(recorder);
    EXPECT_FALSE(busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

namespace {

// File > Export Animation writes what velmora-render writes for the same view, size and delay.
struct ExportTest : AnimationTest {
    std::string velmoraRender(std::vector<std::string> arguments)
    {
        const int w = client()->picture().width(), h = client()->picture().height();
        arguments.insert(arguments.end(), {"--size", std::to_string(w) + "x" + std::to_string(h)});
        const RenderRun run = runRender(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.err;
    }
    void exportWith(int animation, int delay, const QString& destination = QString())
    {
        whenOpen<ExportAnimationDialog>([=](ExportAnimationDialog* d) {
            d->findChild<QComboBox*>("animation")->setCurrentIndex(animation);
            d->findChild<QSpinBox*>("delay")->setValue(delay);
            d->findChild<QLineEdit*>("destination")->setText(destination);
            d->accept();
        });
        trigger(TDoNothingWindow::CM_EXPORT_ANIMATION);
    }
};

TEST_F(ExportTest, AGifOfATurnAndPngFramesOfATransformAreVelmoraRendersOwn)
{
    TempDir dir;
    dialogs->files.push_back(QString::fromStdString(dir.path("turn.gif")));
    exportWith(ExportAnimationDialog::turnY, 70);
    EXPECT_TRUE(messages.shown.empty());
    velmoraRender({"--turn", "y", "--frame-delay", "70", "-o", dir.path("expected.gif")});
    EXPECT_EQ(TempDir::read(dir.path("turn.gif")), TempDir::read(dir.path("expected.gif")));

    const std::string torus = VELMORA_EXAMPLES_DIR "/torus.vlm";
    dialogs->files.push_back(QString::fromStdString(dir.path("frames")));
    dialogs->filters.push_back("PNG Frames (*.PNG)");
    exportWith(ExportAnimationDialog::transform, 50, QString::fromStdString(torus));
    velmoraRender({"--morph", torus, "-o", dir.path("expected%02d.png")});
    for (const char* frame : {"00", "17", "35"})
        EXPECT_EQ(TempDir::read(dir.path(std::string("frames") + frame + ".png")),
                  TempDir::read(dir.path(std::string("expected") + frame + ".png")))
            << frame;
    EXPECT_EQ(dir.entries(), 2u + 36 + 36);
}

// A GIF is written under the name given, whatever % it holds; only PNG frames are numbered.
TEST_F(ExportTest, AGifIsWrittenUnderItsOwnNamePercentSignsAndAll)
{
    TempDir dir;
    surface().setPrecision(8, 8);
    dialogs->files.push_back(QString::fromStdString(dir.path("100%done.gif")));
    exportWith(ExportAnimationDialog::turnZ, 50);
    EXPECT_TRUE(messages.shown.empty());
    velmoraRender({"--turn", "z", "--grid", "8", "-o", dir.path("expected.gif")});
    EXPECT_EQ(TempDir::read(dir.path("100%done.gif")), TempDir::read(dir.path("expected.gif")));
    EXPECT_EQ(dir.entries(), 2u);
}

// The full-colour kinds by their names or their filters: the bytes velmora-render writes.
TEST_F(ExportTest, AVideoAndAWebpAreVelmoraRendersOwn)
{
    TempDir dir;
    surface().setPrecision(8, 8);
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"turn.webp", "Animated GIF (*.GIF)"}, {"turn", "MP4 Video (*.MP4)"}, {"turn", "WebM Video (*.WEBM)"}};
    for (const auto& [name, filter] : cases) {
        dialogs->files.push_back(QString::fromStdString(dir.path(name)));
        dialogs->filters.push_back(filter);
        exportWith(ExportAnimationDialog::turnZ, 80);
    }
    EXPECT_TRUE(messages.shown.empty());
    for (const char* file : {"turn.webp", "turn.mp4", "turn.webm"}) {
        const std::string expected = dir.path(std::string("expected-") + file);
        velmoraRender({"--turn", "z", "--grid", "8", "--frame-delay", "80", "-o", expected});
        EXPECT_EQ(TempDir::read(dir.path(file)), TempDir::read(expected)) << file;
    }
}

TEST_F(ExportTest, ACancelledExportWritesNothing)
{
    TempDir dir;
    surface().setPrecision(300, 300);
    for (const char* name : {"turn.gif", "turn.mp4", "turn.webp"}) {
        dialogs->files.push_back(QString::fromStdString(dir.path(name)));
        cancelTheProgressOnceShown();
        exportWith(ExportAnimationDialog::turnX, 50);
    }
    EXPECT_EQ(dir.entries(), 0u);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
