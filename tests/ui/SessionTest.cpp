// A whole session in the real window, for the sanitizers' leak check at exit: every dialog
// opened and closed, each animation, load and save, many precision changes, drags.
#include "DDialogLight.h"
#include "DDialogTransform.h"
#include "ModalScript.h"
#include "MonTDialog.h"
#include "MonTDialogPrev.h"
#include "TempDir.h"
#include "WindowFixture.h"

#include <QPushButton>
#include <QTest>

namespace {

// Queues the click rather than making it: whenOpen runs the script from a zero timer inside the
// modal loop, so this must be called before the trigger that opens the dialog. The button is found
// by object name, built from the number: 1 gives "id1".
template <class Dialog>
void pressInDialog(int id)
{
    whenOpen<Dialog>([id](Dialog* d) { QTest::mouseClick(d->template findChild<QPushButton*>(QString("id%1").arg(id)), Qt::LeftButton); });
}

TEST_F(WindowFixture, AScriptedSessionRunsThroughEveryCommand)
{
    TempDir dir;
    // An empty wait, so that replayed frames follow each other without pause.
    window->setRetraceWait([] {});
    const QString surfaceFile = QString::fromStdString(dir.path("s.vlm"));
    const QString picture = QString::fromStdString(dir.path("p.bmp"));
    // The second round starts from what the first left behind, such as the surface loaded from the
    // file and the last precision.
    for (int round = 0; round < 2; ++round) {
        pressInDialog<MonTDialog>(1);
        trigger(TDoNothingWindow::CM_EDIT_SURFACE);
        pressInDialog<MonTDialog>(2);
        trigger(TDoNothingWindow::CM_EDIT_SURFACE);
        pressInDialog<MonTDialogPrev>(1);
        trigger(TDoNothingWindow::CM_PREVIEW);
        whenOpen<DDialogLight>([](DDialogLight* d) {
            QTest::mouseClick(d->findChild<QPushButton*>("id101"), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>("id1"), Qt::LeftButton);
        });
        trigger(TDoNothingWindow::CM_LIGHT_PARAMETERS);
        // One colour is queued for two commands: the first dialog to ask takes it, and a later one
        // finds the queue empty, which counts as Cancel.
        dialogs->colors.push_back(QColor(20, 30, 40));
        trigger(TDoNothingWindow::CM_BACKGROUND_COLOR);
        trigger(TDoNothingWindow::CM_SURFACE_COLOR);
        // To the replay question, yes shows the frames once more and no ends the loop.
        messages.answers = {MessageAnswer::yes, MessageAnswer::no};
        trigger(TDoNothingWindow::CM_ROTATE_X);
        trigger(TDoNothingWindow::CM_ROTATE_Y);
        trigger(TDoNothingWindow::CM_ROTATE_Z);
        // Answers are taken from the front, so their order must follow the commands below: the
        // surface is saved before it is loaded, and the picture's name comes last, for the bitmap.
        dialogs->files = {surfaceFile, surfaceFile, surfaceFile, picture};
        trigger(TDoNothingWindow::CM_SAVE_SURFACE);
        trigger(TDoNothingWindow::CM_LOAD_SURFACE);
        whenOpen<DDialogTransform>([](DDialogTransform* d) {
            QTest::mouseClick(d->findChild<QPushButton*>("id102"), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>("id1"), Qt::LeftButton);
        });
        trigger(TDoNothingWindow::CM_TRANSFORM);
        trigger(TDoNothingWindow::CM_SAVE_BITMAP);
        for (const int id : {104, 106, 107, 108, 106})
            trigger(id);
        // 40 must stay last, since the check after the rounds expects it in nu.
        for (const char* n : {"7", "1", "abc", "40"}) {
            dialogs->texts.push_back(QString(n));
            trigger(TDoNothingWindow::CM_PRECISION_OTHER);
        }
        QTest::mousePress(client(), Qt::LeftButton, {}, QPoint(30, 30));
        QTest::mouseMove(client(), QPoint(60, 50));
        QTest::mouseRelease(client(), Qt::LeftButton, {}, QPoint(60, 50));
        QTest::mousePress(client(), Qt::RightButton, {}, QPoint(30, 30));
        QTest::mouseMove(client(), QPoint(20, 70));
        QTest::mouseRelease(client(), Qt::RightButton, {}, QPoint(20, 70));
        settle();
    }
    // surface() stops any drawing under way before nu is read.
    EXPECT_EQ(surface().nu, 40);
    EXPECT_EQ(window->lastPaint(), TDoNothingWindow::PaintKind::full);
    window->close();
}

}  // namespace
