#include "ExportPictureDialog.h"

#include "Settings.h"
#include "ExportRequests.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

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
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    form->addRow("&Width:", widthBox);
    form->addRow("&Height:", heightBox);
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
