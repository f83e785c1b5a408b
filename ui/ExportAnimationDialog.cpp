#include "ExportAnimationDialog.h"

#include "Settings.h"
#include "CommonDialogs.h"
#include "ExportRequests.h"
#include "Messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

ExportAnimationDialog::ExportAnimationDialog(QWidget* parent, CommonDialogs& commonDialogs)
    : QDialog(parent), dialogs(commonDialogs)
{
    setWindowTitle("Export Animation");
    choice = new QComboBox(this);
    choice->setObjectName("animation");
    choice->addItems({"Rotate around X", "Rotate around Y", "Rotate around Z", "Transform into a surface file"});
    destination = new QLineEdit(this);
    destination->setObjectName("destination");
    browse = new QPushButton("&Browse...", this);
    browse->setObjectName("browse");
    auto* destinationRow = new QHBoxLayout;
    destinationRow->addWidget(destination);
    destinationRow->addWidget(browse);
    delay = new QSpinBox(this);
    delay->setObjectName("delay");
    delay->setRange(static_cast<int>(frameDelayRange.low), static_cast<int>(frameDelayRange.high));
    delay->setSingleStep(10);
    delay->setValue(50);
    delay->setSuffix(" ms");
    delay->setToolTip("GIF counts hundredths of a second: the delay is rounded to the nearest 10 ms");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    form->addRow("&Animation:", choice);
    auto* destinationLabel = new QLabel("&Destination:", this);
    destinationLabel->setBuddy(destination);  // a row of two widgets gets no buddy by itself
    form->addRow(destinationLabel, destinationRow);
    form->addRow("&Frame delay:", delay);
    form->addRow(buttons);
    const auto followChoice = [this] {
        const bool morph = choice->currentIndex() == transform;
        destination->setEnabled(morph);
        browse->setEnabled(morph);
    };
    followChoice();
    connect(choice, &QComboBox::currentIndexChanged, this, followChoice);
    connect(browse, &QPushButton::clicked, this, [this] { chooseDestination(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ExportAnimationDialog::Animation ExportAnimationDialog::animation() const
{
    return static_cast<Animation>(choice->currentIndex());
}

QString ExportAnimationDialog::destinationFile() const
{
    return destination->text();
}

int ExportAnimationDialog::frameDelayMilliseconds() const
{
    return delay->value();
}

void ExportAnimationDialog::chooseDestination()
{
    FileDialogRecord record{"Surface Files (*.VLM)", "VLM", destination->text(), QString()};
    if (const std::optional<QString> path = dialogs.openFile(this, record))
        destination->setText(*path);
}

void ExportAnimationDialog::accept()
{
    if (animation() == transform && destination->text().isEmpty()) {
        showMessage({"Choose the surface file to transform into.", "Export Animation", MessageIcon::warning,
                     MessageButtons::ok});
        destination->setFocus();
        return;
    }
    QDialog::accept();
}
