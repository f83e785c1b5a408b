// Drives a modal dialog from inside its own event loop, as a user would: the script runs once
// the dialog is open and should close it (OK or Cancel); a dialog left open is cancelled after
// ten seconds so that a failing test cannot hang.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

template <class Dialog>
void whenOpen(std::function<void(Dialog*)> script)
{
    QTimer::singleShot(0, [script] {
        Dialog* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the dialog is not open";
        QTimer::singleShot(10000, dialog, [dialog] {
            ADD_FAILURE() << "the script left the dialog open";
            dialog->reject();
        });
        script(dialog);
    });
}
