// File > Export Picture...: the size of the picture to write, within pictureSideRange.
#pragma once

#include <QDialog>

class QSpinBox;

class ExportPictureDialog : public QDialog {
public:
    // Opens on the window's client size.
    ExportPictureDialog(QWidget* parent, int width, int height);

    int pictureWidth() const;
    int pictureHeight() const;

private:
    QSpinBox* widthBox;
    QSpinBox* heightBox;
};
