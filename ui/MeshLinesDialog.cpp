#include "MeshLinesDialog.h"

#include "CommonDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

MeshLinesDialog::MeshLinesDialog(QWidget* parent, CommonDialogs& commonDialogs, std::array<QColor, 16>& custom,
                                 const Appearance& current)
    : QDialog(parent), dialogs(commonDialogs), customColors(custom), color(current.meshColor)
{
    setWindowTitle("Mesh Lines");
    every = new QSpinBox(this);
    every->setObjectName("every");
    every->setRange(static_cast<int>(meshLinesRange.low), static_cast<int>(meshLinesRange.high));
    every->setValue(current.meshLines);
    every->setSpecialValueText("None");
    colorButton = new QPushButton(this);
    colorButton->setObjectName("color");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    form->addRow("&Every N-th grid line:", every);
    form->addRow("&Colour:", colorButton);
    form->addRow(buttons);
    connect(colorButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<QColor> chosen =
                dialogs.color(this, QColor(color.red, color.green, color.blue), customColors)) {
            color = {chosen->red(), chosen->green(), chosen->blue()};
            showColor();
        }
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showColor();
}

void MeshLinesDialog::showColor()
{
    colorButton->setText(QString("%1, %2, %3").arg(color.red).arg(color.green).arg(color.blue));
    colorButton->setStyleSheet(QString("background-color: rgb(%1, %2, %3); color: %4")
                                   .arg(color.red)
                                   .arg(color.green)
                                   .arg(color.blue)
                                   .arg(color.red + color.green + color.blue > 382 ? "black" : "white"));
}

void MeshLinesDialog::applyTo(Appearance& a) const
{
    a.meshLines = every->value();
    a.meshColor = color;
}
