// The common dialogs the system asks questions with: file choice, a line of text, a colour.
// The window program uses the Qt ones; tests put scripted answers in their place.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>

class QWidget;

// What a file dialog keeps between runs: the filters ("Surface Files (*.VLM)", several
// separated by ";;"), the default extension added to a name typed without one (the chosen
// filter's own when there are several), the name chosen last, offered again, and the filter
// chosen last.
struct FileDialogRecord {
    QString filter;
    QString defaultExtension;
    QString fileName;
    QString selectedFilter;
};

class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    // On OK the chosen path, also left in record.fileName; nothing on Cancel.
    virtual std::optional<QString> openFile(QWidget* parent, FileDialogRecord& record) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, FileDialogRecord& record) = 0;
    // A one-line question; maxLength characters at most.
    virtual std::optional<QString> text(QWidget* parent, const QString& title, const QString& prompt,
                                        const QString& initial, int maxLength) = 0;
    // The colour chooser, started on initial, with its 16 custom colours (read and written).
    virtual std::optional<QColor> color(QWidget* parent, QColor initial, std::array<QColor, 16>& customColors) = 0;
};

// The Qt dialogs (QFileDialog, QInputDialog, QColorDialog).
class QtCommonDialogs : public CommonDialogs {
public:
    std::optional<QString> openFile(QWidget* parent, FileDialogRecord& record) override;
    std::optional<QString> saveFile(QWidget* parent, FileDialogRecord& record) override;
    std::optional<QString> text(QWidget* parent, const QString& title, const QString& prompt, const QString& initial,
                                int maxLength) override;
    std::optional<QColor> color(QWidget* parent, QColor initial, std::array<QColor, 16>& customColors) override;
};
