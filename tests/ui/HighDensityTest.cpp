// On a screen of pixel ratio 2 the picture is drawn at the screen's real pixels, and the mouse
// still turns one degree per logical pixel.
#include "DrawingView.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr double kPi = 3.141592653589793;

TEST_F(WindowFixture, ThePictureHasTheScreensRealPixels)
{
    ASSERT_EQ(client()->devicePixelRatioF(), 2.0);
    EXPECT_EQ(client()->picture().width(), 2 * client()->width());
    EXPECT_EQ(client()->picture().height(), 2 * client()->height());
    EXPECT_EQ(surface().viewWidth, 2.0f * client()->width());
    EXPECT_EQ(window->lastPaint(), TDoNothingWindow::PaintKind::full);
}

TEST_F(WindowFixture, TheMouseTurnsOneDegreePerLogicalPixel)
{
    const float angleX = surface().angleX;
    QTest::mousePress(client(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(client(), QPoint(80, 50));
    settle();
    EXPECT_EQ(surface().angleX, static_cast<float>(angleX + 30 * kPi / 180));
    QTest::mouseRelease(client(), Qt::LeftButton, {}, QPoint(80, 50));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
