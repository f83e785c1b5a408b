/*
 * Turns each message request into a modal QMessageBox and the button pressed into the answer. The
 * installed handler blocks in exec() until the box is closed and returns the answer only then.
 */
#include "QtMessageBoxes.h"

#include "Messages.h"
#include "Text1252.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

// The normal cursor while a box waits for the user, whatever busy cursor is set around it.
class NormalCursor {
public:
    // Override cursors form a stack, so each push here needs the matching pop in the destructor.
    NormalCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~NormalCursor() { QApplication::restoreOverrideCursor(); }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;
};

}  // namespace

void installQtMessageBoxes(QWidget* owner)
{
    // The handler can outlive the window: the QPointer then reads null and the box opens without a
    // parent.
    const QPointer<QWidget> parent(owner);
    installMessageHandler([parent](const MessageRequest& request) {
        const NormalCursor cursor;
        QMessageBox box(parent.data());
        box.setWindowTitle(fromWindows1252(request.caption));
        box.setText(fromWindows1252(request.text));
        switch (request.icon) {
        case MessageIcon::none: box.setIcon(QMessageBox::NoIcon); break;
        case MessageIcon::information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::warning: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::question: box.setIcon(QMessageBox::Question); break;
        }
        if (request.buttons == MessageButtons::yesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Whatever is not Yes counts as no, closing the box with Escape included.
            return box.exec() == QMessageBox::Yes ? MessageAnswer::yes : MessageAnswer::no;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::ok;
    });
}
