// File > Export Picture...: the size of the picture to write, within pictureSideRange, its
// width and height kept in the window's proportions unless unlinked, and the antialiasing of a
// PNG.
#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;

class ExportPictureDialog : public QDialog {
public:
    // Opens on the window's client size.
    ExportPictureDialog(QWidget* parent, int width, int height);

    int pictureWidth() const;
    int pictureHeight() const;
    // 1 to 4: drawn that many times larger, each block averaged (a PNG's; other files ignore it).
    int antialias() const;

private:
    // The other side of the one just set, in the window's proportions, when they are linked.
    void followRatio(QSpinBox* changed, QSpinBox* other, double otherPerChanged);

    QSpinBox* widthBox;
    QSpinBox* heightBox;
    QSpinBox* antialiasBox;
    QCheckBox* linked;
    bool following = false;
};
