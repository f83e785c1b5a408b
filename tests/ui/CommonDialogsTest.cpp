// The Qt file dialog as the window runs it, typed into as a user would.
#include "CommonDialogs.h"
#include "ModalScript.h"
#include "TempDir.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <fstream>

namespace {

// Whatever folder is typed (the kernel's /proc and /sys, whose files are endless or block, or a
// folder of many thousand files), the dialog keeps answering: no event waits long.
TEST(FileDialog, StaysResponsiveWhateverFolderIsTyped)
{
    TempDir dir;
    for (int i = 0; i < 20000; ++i)
        std::ofstream(dir.path(std::to_string(i) + ".vlm"));
    const QString many = QString::fromStdString(dir.path(""));
    qint64 worst = 0;
    whenOpen<QFileDialog>([&](QFileDialog* d) {
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            worst = std::max(worst, clock.elapsed() - last);
            last = clock.elapsed();
        });
        tick.start(10);
        QLineEdit* name = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        for (const QString& folder : {QString("/proc/"), QString("/sys/"), QString("/proc/self/fd/"), many}) {
            name->setText(folder);
            QTest::keyClick(name, Qt::Key_Return);
            QTest::qWait(300);
            EXPECT_EQ(d->directory().absolutePath() + "/", QDir(folder).absolutePath() + "/");
        }
        d->reject();
    });
    FileDialogRecord record{"Surface Files (*.VLM)", "VLM", QString(), QString()};
    QtCommonDialogs dialogs;
    EXPECT_FALSE(dialogs.openFile(nullptr, record));
    // The desktop's icons took 1.3 s for these 20 000 files, 6.7 s for 100 000.
    EXPECT_LT(worst, 500) << "the dialog did not answer for " << worst << " ms";
}

}  // namespace
