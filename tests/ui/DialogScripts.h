// Typing into a dialog's boxes and clicking its buttons, as a user would.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

inline void replaceText(QLineEdit* edit, const char* text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A '\n' is typed as the Enter key.
inline void replaceText(QPlainTextEdit* edit, const char* text)
{
    edit->selectAll();
    const QStringList lines = QString(text).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, lines[i]);
    }
}

// The button of that id (the dialog's "idN" object name).
inline void clickButton(QDialog* dialog, int id)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>(QString("id%1").arg(id)), Qt::LeftButton);
}
