// Options > Mesh Lines...: every how many grid lines are drawn along u and v (0: none), and
// their colour.
#pragma once

#include "Settings.h"

#include <QColor>
#include <QDialog>
#include <array>

class CommonDialogs;
class QPushButton;
class QSpinBox;

class MeshLinesDialog : public QDialog {
public:
    // dialogs answers the colour button; customColors are the chooser's own, kept by the caller.
    MeshLinesDialog(QWidget* parent, CommonDialogs& dialogs, std::array<QColor, 16>& customColors,
                    const Appearance& current);

    void applyTo(Appearance& appearance) const;

private:
    void showColor();

    CommonDialogs& dialogs;
    std::array<QColor, 16>& customColors;
    QSpinBox* every;
    QPushButton* colorButton;
    Rgb color;
};
