#include "ExportPictureDialog.h"

#include "Settings.h"
#include "ExportRequests.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <cmath>

ExportPictureDialog::ExportPictureDialog(QWidget* parent, int width, int height) : QDialog(parent)
{
    setWindowTitle("Export Picture");
    const auto side = [this](const char* name, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(static_cast<int>(pictureSideRange.low), static_cast<int>(pictureSideRange.high));
        box->setValue(value);
        box->setSuffix(" pixels");
        return box;
    };
    widthBox = side("width", width);
    heightBox = side("height", height);
    linked = new QCheckBox("&Keep the window's proportions", this);
    linked->setObjectName("keepRatio");
    linked->setChecked(true);
    antialiasBox = new QSpinBox(this);
    antialiasBox->setObjectName("antialias");
    antialiasBox->setRange(static_cast<int>(antialiasRange.low), static_cast<int>(antialiasRange.high));
    antialiasBox->setValue(1);
    antialiasBox->setToolTip("Smooth edges: drawn N times larger, each N x N block averaged (PNG only)");
    const double heightPerWidth = width > 0 ? static_cast<double>(height) / width : 1.0;
    connect(widthBox, &QSpinBox::valueChanged, this, [=, this] { followRatio(widthBox, heightBox, heightPerWidth); });
    connect(heightBox, &QSpinBox::valueChanged, this, [=, this] { followRatio(heightBox, widthBox, 1.0 / heightPerWidth); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    form->addRow("&Width:", widthBox);
    form->addRow("&Height:", heightBox);
    form->addRow(linked);
    form->addRow("&Antialias (PNG):", antialiasBox);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int ExportPictureDialog::pictureWidth() const
{
    return widthBox->value();
}

int ExportPictureDialog::pictureHeight() const
{
    return heightBox->value();
}

int ExportPictureDialog::antialias() const
{
    return antialiasBox->value();
}

void ExportPictureDialog::followRatio(QSpinBox* changed, QSpinBox* other, double otherPerChanged)
{
    if (following || !linked->isChecked())
        return;
    following = true;
    other->setValue(static_cast<int>(std::lround(changed->value() * otherPerChanged)));
    following = false;
}
