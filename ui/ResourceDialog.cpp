/*
 * Turns dialog units into pixels with two factors measured once from the font in the constructor.
 * The helpers for labels, frames and buttons go through place, which makes the dialog the widget's
 * parent and therefore its owner.
 */
#include "ResourceDialog.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <cmath>

ResourceDialog::ResourceDialog(QWidget* parent, const char* caption, int width, int height) : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(caption));
    const QFontMetricsF metrics(font());
    // With letters averaging 8 pixels and a height of 16, both units are 2 pixels, so a 205 by 119
    // dialog becomes 410 by 238. The factors must be set before units is called below.
    unitX = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0 / 4.0;
    unitY = metrics.height() / 8.0;
    setFixedSize(units(0, 0, width, height).size());
}

QRect ResourceDialog::units(int x, int y, int width, int height) const
{
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    return QRect(px(x * unitX), px(y * unitY), px(width * unitX), px(height * unitY));
}

void ResourceDialog::placeWidget(QWidget* widget, int id, int x, int y, int width, int height)
{
    widget->setParent(this);
    widget->setGeometry(units(x, y, width, height));
    if (id > 0)
        widget->setObjectName(QString("id%1").arg(id));
}

QLabel* ResourceDialog::label(const char* text, int x, int y, int width, int height, bool centred)
{
    QLabel* l = place(new QLabel(QString::fromLatin1(text)), 0, x, y, width, height);
    l->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return l;
}

void ResourceDialog::frame(int x, int y, int width, int height)
{
    QFrame* f = place(new QFrame, 0, x, y, width, height);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    // Sent to the back so that a frame created after the controls it surrounds does not cover
    // them.
    f->lower();
}

QPushButton* ResourceDialog::button(int id, const char* text, int x, int y, int width, int height, bool isDefault)
{
    QPushButton* b = place(new QPushButton(QString::fromLatin1(text)), id, x, y, width, height);
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // take Enter from the default button.
    b->setAutoDefault(false);
    b->setDefault(isDefault);
    if (id == 1)
        connect(b, &QPushButton::clicked, this, &QDialog::accept);
    else if (id == 2)
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    return b;
}
