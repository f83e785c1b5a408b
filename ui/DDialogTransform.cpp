#include "DDialogTransform.h"

#include "DButtonDraw3.h"

#include <QFile>
#include <QPushButton>

DDialogTransform::DDialogTransform(QWidget* parent, CommonDialogs& commonDialogs)
    : ResourceDialog(parent, "Transform", 203, 155), dialogs(commonDialogs)
{
    label("FROM :", 22, 12, 48, 14);
    label("TO  :", 132, 12, 48, 14);
    sourceButton = place(new DButtonDraw3, 103, 14, 25, 64, 64);
    destButton = place(new DButtonDraw3, 104, 124, 23, 64, 64);
    connect(button(101, "Load", 24, 98, 50, 14), &QPushButton::clicked, this, [this] { CmLoadSource(); });
    connect(button(102, "Load", 132, 97, 50, 14), &QPushButton::clicked, this, [this] { CmLoadDest(); });
    button(1, "OK", 36, 132, 50, 14, true);
    button(2, "Cancel", 120, 132, 50, 14);
}

void DDialogTransform::loadInto(DButtonDraw3* thumbnail)
{
    const std::optional<QString> path = dialogs.openFile(this, fileData);
    if (!path)
        return;
    thumbnail->sampleSurface.load(QFile::encodeName(*path).constData());
    thumbnail->update();
}

void DDialogTransform::showSurface(const DSurface& surface)
{
    sourceButton->sampleSurface.copyFrom(surface);
    destButton->sampleSurface.copyFrom(surface);
}

const DSurface& DDialogTransform::source() const
{
    return sourceButton->sampleSurface;
}

const DSurface& DDialogTransform::destination() const
{
    return destButton->sampleSurface;
}

void DDialogTransform::CmLoadSource()
{
    loadInto(sourceButton);
}

void DDialogTransform::CmLoadDest()
{
    loadInto(destButton);
}
