#include "GalleryDialog.h"

#include "Drawing.h"
#include "DrawingSurface.h"
#include "SurfaceFiles.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>
#include <mutex>

namespace {

// The thumbnails drawn this session, by entry path.
std::mutex keptLock;
std::map<std::string, QImage>& kept()
{
    static std::map<std::string, QImage> images;
    return images;
}

// The entry at path drawn as its file says it is best shown; a null image when it cannot be.
QImage thumbnailOf(const std::string& path)
{
    const int side = GalleryDialog::thumbnailSide;
    const std::optional<DrawingSurface> picture = galleryThumbnail(path, side, side);
    if (!picture)
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(picture->row(0)), side, side, side * 4, QImage::Format_RGB32).copy();
}

}  // namespace

GalleryDialog::GalleryDialog(QWidget* parent) : QDialog(parent), entries(galleryEntries())
{
    setWindowTitle("Gallery");
    search = new QLineEdit(this);
    search->setObjectName("search");
    search->setPlaceholderText("Search by name");
    list = new QListWidget(this);
    list->setObjectName("entries");
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(thumbnailSide, thumbnailSide));
    list->setGridSize(QSize(thumbnailSide + 40, thumbnailSide + 44));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setWordWrap(true);
    list->setMinimumSize(5 * (thumbnailSide + 40) + 30, 3 * (thumbnailSide + 44) + 10);
    QPixmap blank(thumbnailSide, thumbnailSide);
    blank.fill(Qt::black);
    for (const GalleryEntry& entry : entries) {
        auto* item = new QListWidgetItem(QIcon(blank), QString::fromStdString(entry.name), list);
        item->setToolTip(QString::fromStdString(entry.description));
        const std::lock_guard<std::mutex> guard(keptLock);
        const auto found = kept().find(entry.path);
        if (found != kept().end())
            item->setIcon(QIcon(QPixmap::fromImage(found->second)));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addWidget(list);
    layout->addWidget(buttons);
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) { filter(text); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (list->currentItem() != nullptr && !list->currentItem()->isHidden())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    worker = std::thread([this] { drawThumbnails(); });
}

GalleryDialog::~GalleryDialog()
{
    closing = true;
    worker.join();
}

void GalleryDialog::drawThumbnails()
{
    QPointer<GalleryDialog> self(this);
    for (std::size_t i = 0; i < entries.size() && !closing; ++i) {
        const std::string path = entries[i].path;
        {
            const std::lock_guard<std::mutex> guard(keptLock);
            if (kept().count(path) != 0)
                continue;
        }
        QImage image;
        try {
            image = thumbnailOf(path);
        } catch (const std::bad_alloc&) {
            continue;  // a thumbnail too large for the memory left stays blank
        }
        {
            const std::lock_guard<std::mutex> guard(keptLock);
            kept()[path] = image;
        }
        QMetaObject::invokeMethod(
            this,
            [self, i, image] {
                if (self && !image.isNull())
                    self->list->item(static_cast<int>(i))->setIcon(QIcon(QPixmap::fromImage(image)));
            },
            Qt::QueuedConnection);
    }
}

int GalleryDialog::thumbnailsDrawn() const
{
    const std::lock_guard<std::mutex> guard(keptLock);
    int n = 0;
    for (const GalleryEntry& entry : entries)
        n += kept().count(entry.path) != 0 ? 1 : 0;
    return n;
}

void GalleryDialog::filter(const QString& text)
{
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool shown = text.isEmpty() || item->text().contains(text, Qt::CaseInsensitive) ||
                           QString::fromStdString(entries[static_cast<std::size_t>(i)].key).contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && first == nullptr)
            first = item;
    }
    if (first != nullptr && (list->currentItem() == nullptr || list->currentItem()->isHidden()))
        list->setCurrentItem(first);
}

std::optional<std::string> GalleryDialog::chosenPath() const
{
    const int row = list->currentRow();
    if (row < 0 || list->item(row)->isHidden())
        return std::nullopt;
    return entries[static_cast<std::size_t>(row)].path;
}
