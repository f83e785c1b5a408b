// Cancels the progress dialog of the export about to start, once it shows.
#pragma once

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

// Call just before the command that shows the dialog: two turns of the event loop later, by
// when the progress dialog is up, every one showing is cancelled.
inline void cancelTheProgressOnceShown()
{
    QTimer::singleShot(0, [] {
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(w))
                    progress->cancel();
        });
    });
}
