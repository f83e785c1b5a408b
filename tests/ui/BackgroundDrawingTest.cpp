// A full picture that takes long is drawn off the GUI thread: the paint returns at once with
// the last picture kept and the busy cursor on, the window answers meanwhile, a newer request
// stops the one in flight, and what finally shows is the picture a waiting paint draws.
#include "Parallel.h"
#include "SurfaceRenderer.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using PaintKind = TDoNothingWindow::PaintKind;

struct BackgroundDrawingTest : WindowFixture {
    // A grid large enough that no paint finishes it in no time.
    void SetUp() override
    {
        WindowFixture::SetUp();
        surface().setPrecision(400, 400);
        window->setDrawingWait(std::chrono::milliseconds(0));
    }

    // Lets Qt run until the picture under way is shown.
    void waitForTheDrawing()
    {
        QElapsedTimer timer;
        timer.start();
        while (window->drawingUnderWay() && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(window->drawingUnderWay());
        settle();
    }

    std::vector<std::uint32_t> shownPixels() const
    {
        const DrawingSurface& p = client()->picture();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < p.height(); ++y)
            pixels.insert(pixels.end(), p.row(y), p.row(y) + p.width());
        return pixels;
    }

    // The same view drawn by a paint that waits for its picture.
    std::vector<std::uint32_t> waitedForPixels()
    {
        window->setDrawingWait(std::nullopt);
        window->requestRender();
        settle();
        EXPECT_EQ(window->lastPaint(), PaintKind::full);
        return shownPixels();
    }
};

TEST_F(BackgroundDrawingTest, ASlowPictureLeavesTheLastOneShownThenAppearsExactlyAsAWaitingPaintDrawsIt)
{
    const std::vector<std::uint32_t> before = shownPixels();
    window->requestRender();
    window->Paint();
    ASSERT_TRUE(window->drawingUnderWay());
    EXPECT_EQ(window->lastPaint(), PaintKind::inFlight);
    EXPECT_EQ(shownPixels(), before) << "the last picture stays until the new one is done";
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    waitForTheDrawing();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->lastPaint(), PaintKind::full);
    const std::vector<std::uint32_t> background = shownPixels();
    EXPECT_EQ(background, waitedForPixels());
}

TEST_F(BackgroundDrawingTest, ANewerRequestStopsTheOneInFlight)
{
    window->requestRender();
    window->Paint();
    ASSERT_TRUE(window->drawingUnderWay());
    // Reaching the surface stops the drawing; the picture is asked for again.
    surface().setAngles(1.0f, 2.0f, 0.5f);
    EXPECT_FALSE(window->drawingUnderWay());
    EXPECT_TRUE(window->renderPending());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window->Paint();
    ASSERT_TRUE(window->drawingUnderWay());
    // A drag supersedes it with a preview drawn at once.
    window->EvLButtonDown(10, 10);
    EXPECT_FALSE(window->drawingUnderWay());
    window->EvMouseMove(30, 20);
    window->Paint();
    EXPECT_EQ(window->lastPaint(), PaintKind::preview);
    window->EvLButtonUp();
    window->Paint();
    waitForTheDrawing();
    const std::vector<std::uint32_t> background = shownPixels();
    EXPECT_EQ(background, waitedForPixels());
}

TEST_F(BackgroundDrawingTest, MenuCommandsFindNoDrawingUnderWay)
{
    window->requestRender();
    window->Paint();
    ASSERT_TRUE(window->drawingUnderWay());
    int shown = 0;
    bool drawingWhileShown = true;
    const MessageHandler recorder = installMessageHandler([&](const MessageRequest&) {
        ++shown;
        drawingWhileShown = window->drawingUnderWay();
        return MessageAnswer::ok;
    });
    trigger(TDoNothingWindow::CM_ABOUT);
    installMessageHandler(recorder);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(drawingWhileShown);
    waitForTheDrawing();
    const std::vector<std::uint32_t> background = shownPixels();
    EXPECT_EQ(background, waitedForPixels());
}

}  // namespace

// When no thread can be made (ulimit -u, as an ordinary user), the picture is drawn on the
// thread that asked for it, without the pool's threads: the same picture, never an abort.
TEST_F(BackgroundDrawingTest, WithNoThreadToBeHadThePictureIsDrawnAllTheSame)
{
    const std::vector<std::uint32_t> expected = waitedForPixels();
    const auto drawnAlone = [&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return false;
        struct rlimit none = {0, 0};
        ::setrlimit(RLIMIT_NPROC, &none);
        setThreadCount(16);
        BackgroundDrawing drawing(window.get(), [] {});
        const int width = client()->picture().width(), height = client()->picture().height();
        drawing.start([&](DrawingSurface& p) { draw(surface(), p, width, height); }, width, height);
        const bool done = drawing.waitFor(std::nullopt);
        const std::unique_ptr<DrawingSurface> picture = drawing.take();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < picture->height(); ++y)
            pixels.insert(pixels.end(), picture->row(y), picture->row(y) + picture->width());
        return done && pixels == expected;
    };
    EXPECT_EXIT(std::_Exit(drawnAlone() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
