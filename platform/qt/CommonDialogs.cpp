#include "CommonDialogs.h"

#include <QAbstractFileIconProvider>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// "PNG Image (*.PNG)" gives "PNG".
QString extensionOf(const QString& filter)
{
    const QRegularExpressionMatch match = QRegularExpression(R"(\*\.(\w+))").match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Icons and types from what a file is (a folder or not) and its name alone. The desktop's own
// provider reads the start of every file to find its type, in the dialog's thread: a folder of
// 100 000 files froze the dialog for seconds.
class PlainFileIcons : public QAbstractFileIconProvider {
public:
    using QAbstractFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return info.isDir() ? folder : file; }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QString("Folder") : info.suffix().toUpper() + " File";
    }

private:
    QIcon folder = icon(Folder);
    QIcon file = icon(File);
};

// Qt's own file dialog matches filters without regard to case, as the system's users expect
// of "*.VLM", whatever the desktop.
std::optional<QString> runFileDialog(QWidget* parent, FileDialogRecord& record, bool save)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    static PlainFileIcons icons;  // made once, on the first dialog
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(record.filter);
    dialog.setDefaultSuffix(record.defaultExtension);
    if (!record.selectedFilter.isEmpty()) {
        dialog.selectNameFilter(record.selectedFilter);
        dialog.setDefaultSuffix(extensionOf(record.selectedFilter));
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(extensionOf(filter)); });
    if (!record.fileName.isEmpty())
        dialog.selectFile(record.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    record.fileName = dialog.selectedFiles().constFirst();
    record.selectedFilter = dialog.selectedNameFilter();
    return record.fileName;
}

}  // namespace

std::optional<QString> QtCommonDialogs::openFile(QWidget* parent, FileDialogRecord& record)
{
    return runFileDialog(parent, record, false);
}

std::optional<QString> QtCommonDialogs::saveFile(QWidget* parent, FileDialogRecord& record)
{
    return runFileDialog(parent, record, true);
}

std::optional<QString> QtCommonDialogs::text(QWidget* parent, const QString& title, const QString& prompt,
                                             const QString& initial, int maxLength)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    if (QLineEdit* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QColor> QtCommonDialogs::color(QWidget* parent, QColor initial, std::array<QColor, 16>& customColors)
{
    // The chooser's custom colours are one table for the whole program: swap ours in and out.
    std::array<QColor, 16> others;
    for (int i = 0; i < 16; ++i) {
        others[i] = QColorDialog::customColor(i);
        QColorDialog::setCustomColor(i, customColors[i]);
    }
    QColorDialog dialog(initial, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool ok = dialog.exec() == QDialog::Accepted;
    for (int i = 0; i < 16; ++i) {
        customColors[i] = QColorDialog::customColor(i);
        QColorDialog::setCustomColor(i, others[i]);
    }
    if (!ok)
        return std::nullopt;
    return dialog.selectedColor();
}
