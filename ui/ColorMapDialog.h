// Options > Colour Map...: what colours the points (the surface colour, or a colour map of
// their height, u or v), which map (shown as a strip), and the values it spans (the surface's
// own range, or one typed).
#pragma once

#include "Settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class ColorMapDialog : public QDialog {
public:
    ColorMapDialog(QWidget* parent, const Appearance& current);

    // The choices into appearance (its other settings kept).
    void applyTo(Appearance& appearance) const;

    void accept() override;

private:
    void showStrip();
    void followChoices();

    QComboBox* colorBy;
    QComboBox* map;
    QLabel* strip;
    QCheckBox* ownRange;
    QLineEdit* low;
    QLineEdit* high;
};
