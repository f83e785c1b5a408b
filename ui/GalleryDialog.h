// File > Gallery...: the gallery's surfaces as thumbnails with their names, filtered by what is
// typed in the search field; Open (or a double click) takes the one chosen. The thumbnails are
// drawn on a worker thread as the dialog shows, and kept for the rest of the session.
#pragma once

#include "Gallery.h"

#include <QDialog>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

class QLineEdit;
class QListWidget;

class GalleryDialog : public QDialog {
public:
    explicit GalleryDialog(QWidget* parent);
    ~GalleryDialog() override;

    // The path of the entry chosen, after exec() accepted.
    std::optional<std::string> chosenPath() const;
    // How many thumbnails are drawn so far (tests wait for them).
    int thumbnailsDrawn() const;

    static constexpr int thumbnailSide = 120;

private:
    void filter(const QString& text);
    void drawThumbnails();

    std::vector<GalleryEntry> entries;
    QLineEdit* search;
    QListWidget* list;
    std::thread worker;
    std::atomic<bool> closing{false};
};
