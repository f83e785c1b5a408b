// File > Export Picture...: the size of the picture to write, up to 16384 pixels each way.
#pragma once

#include <QDialog>

class QSpinBox;

class ExportPictureDialog : public QDialog {
public:
    static constexpr int maxSide = 16384;

    // Opens on the window's client size.
    ExportPictureDialog(QWidget* parent, int width, int height);

    int pictureWidth() const;
    int pictureHeight() const;

private:
    QSpinBox* widthBox;
    QSpinBox* heightBox;
};
