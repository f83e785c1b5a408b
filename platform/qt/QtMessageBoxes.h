// Message boxes of the system shown as QMessageBox, with the exact text, caption, icon and
// buttons asked for.
#pragma once

class QWidget;

// Installs the Qt message boxes as the system's message handler. Boxes are owned by owner when
// it is given (the main window), else by no window.
void installQtMessageBoxes(QWidget* owner);
