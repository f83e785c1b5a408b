// A scroll bar the keyboard reaches: Tab gives it the focus, the arrows and Page Up/Down move
// it (Right, Down and Page Down toward the maximum, as a dialog's scroll bar does; Qt's own
// scroll bar turns the arrows around), and a focus frame shows that it has the focus (styles
// draw none on scroll bars).
#pragma once

#include <QScrollBar>

class FocusScrollBar : public QScrollBar {
public:
    explicit FocusScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
