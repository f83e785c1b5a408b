// A dialog laid out from a resource table: positions and sizes in dialog units, scaled to the
// dialog's font as Windows scales them (a horizontal unit is a quarter of the average character
// width, a vertical one an eighth of the character height). Controls carry their ids as object
// names ("id101"), so that tests and the transfer code find them.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class ResourceDialog : public QDialog {
public:
    // caption and the dialog's size in dialog units.
    ResourceDialog(QWidget* parent, const char* caption, int width, int height);

    // The pixel rectangle of a rectangle in dialog units.
    QRect units(int x, int y, int width, int height) const;
    // Puts widget at the rectangle; a positive id names it "id<id>".
    template <class W>
    W* place(W* widget, int id, int x, int y, int width, int height)
    {
        placeWidget(widget, id, x, y, width, height);
        return widget;
    }
    QLabel* label(const char* text, int x, int y, int width, int height, bool centred = false);
    void frame(int x, int y, int width, int height);
    // OK (id 1) accepts, Cancel (id 2) rejects; the default button also takes Enter.
    QPushButton* button(int id, const char* text, int x, int y, int width, int height, bool isDefault = false);

    // The control with that id.
    template <class W>
    W* control(int id) const
    {
        return findChild<W*>(QString("id%1").arg(id));
    }

private:
    void placeWidget(QWidget* widget, int id, int x, int y, int width, int height);

    double unitX;  // pixels per horizontal dialog unit
    double unitY;  // pixels per vertical dialog unit
};
