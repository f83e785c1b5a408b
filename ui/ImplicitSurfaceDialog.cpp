#include "ImplicitSurfaceDialog.h"

#include "DSurfaceImplicit.h"
#include "ExpressionDiagnosis.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

ImplicitSurfaceDialog::ImplicitSurfaceDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Implicit Surface");
    F = new QLineEdit(this);
    F->setObjectName("F");
    F->setMinimumWidth(360);
    auto* form = new QFormLayout(this);
    form->addRow("&F(x,y,z) = 0:", F);
    static const char* const kAxes[3] = {"&x from:", "&y from:", "&z from:"};
    static const char* const kNames[6] = {"x0", "x1", "y0", "y1", "z0", "z1"};
    for (int axis = 0; axis < 3; ++axis) {
        auto* row = new QHBoxLayout;
        for (int end = 0; end < 2; ++end) {
            QLineEdit*& field = box[static_cast<std::size_t>(2 * axis + end)];
            field = new QLineEdit(this);
            field->setObjectName(kNames[2 * axis + end]);
            row->addWidget(field);
        }
        // A row of two fields has no buddy of its own: the mnemonic goes to the first.
        auto* axisLabel = new QLabel(kAxes[axis], this);
        axisLabel->setBuddy(box[static_cast<std::size_t>(2 * axis)]);
        form->addRow(axisLabel, row);
    }
    cells = new QSpinBox(this);
    cells->setObjectName("cells");
    cells->setRange(static_cast<int>(windowCellsRange.low), static_cast<int>(windowCellsRange.high));
    form->addRow("&Cells a side:", cells);
    // A typo the language gives a value to is told as it is typed; the text is still accepted.
    warning = new QLabel(this);
    warning->setObjectName("warning");
    warning->setWordWrap(true);
    form->addRow(warning);
    connect(F, &QLineEdit::textChanged, this, [this] { warning->setText(warningText()); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString ImplicitSurfaceDialog::warningText() const
{
    const std::optional<std::string> typo =
        expressionWarningText(F->text().toStdString(), "F(x,y,z)", ExpressionVariables::xyz);
    return typo ? QString::fromStdString(*typo) : QString();
}

void ImplicitSurfaceDialog::transferIn(const ImplicitEditBuffer& buffer)
{
    F->setText(buffer.F);
    for (std::size_t k = 0; k < box.size(); ++k)
        box[k]->setText(buffer.box[k]);
    cells->setValue(buffer.cells);
}

void ImplicitSurfaceDialog::transferOut(ImplicitEditBuffer& buffer) const
{
    buffer.F = F->text();
    for (std::size_t k = 0; k < box.size(); ++k)
        buffer.box[k] = box[k]->text();
    buffer.cells = cells->value();
}

void ImplicitSurfaceDialog::placeCursorInF(int position)
{
    F->setFocus();
    F->setCursorPosition(position);
}

void ImplicitSurfaceDialog::focusBox(int k)
{
    box[static_cast<std::size_t>(k)]->setFocus();
    box[static_cast<std::size_t>(k)]->selectAll();
}
