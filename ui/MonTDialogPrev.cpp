/*
 * Fills a fixed layout with two style buttons and a number box that follows a scroll bar, and
 * carries their state to and from a PreviewEditBuffer. The caller runs transferIn before showing
 * the dialog and transferOut after OK. Control flows one way between bar and box: moving the bar
 * rewrites the box, but typing in the box leaves the bar alone, so the two can disagree and
 * transferOut reports both. The transfers do not touch wireSelected, so the caller has to set it
 * before the dialog runs.
 */
#include "MonTDialogPrev.h"

#include "FocusScrollBar.h"
#include "Text1252.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// The pictures beside the styles: a box drawn as its edges, and the same box solid blue.
QPixmap boxPicture(bool solid, QSize size)
{
    // A new pixmap starts with undefined content, hence the transparent fill. Both squares list
    // their corners in the same order, so joining equal indices gives the box's depth edges. At 36
    // by 30 pixels the front runs from (2, 10) to (24, 28) and the back from (12, 2) to (34, 20).
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int w = size.width(), h = size.height();
    const QPoint front[4] = {{2, h / 3}, {w * 2 / 3, h / 3}, {w * 2 / 3, h - 2}, {2, h - 2}};
    const QPoint back[4] = {{w / 3, 2}, {w - 2, 2}, {w - 2, h * 2 / 3}, {w / 3, h * 2 / 3}};
    if (solid) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 255));
        painter.drawPolygon(front, 4);
        const QPoint top[4] = {front[0], back[0], back[1], front[1]};
        const QPoint side[4] = {front[1], back[1], back[2], front[2]};
        painter.setBrush(QColor(0, 0, 200));
        painter.drawPolygon(top, 4);
        painter.setBrush(QColor(0, 0, 150));
        painter.drawPolygon(side, 4);
    } else {
        painter.setPen(Qt::black);
        painter.drawPolygon(front, 4);
        painter.drawPolygon(back, 4);
        for (int i = 0; i < 4; ++i)
            painter.drawLine(front[i], back[i]);
    }
    return picture;
}

}  // namespace

MonTDialogPrev::MonTDialogPrev(QWidget* parent) : ResourceDialog(parent, "Preview Parameters :", 205, 119)
{
    wireButton = place(new QRadioButton("Wire"), 104, 16, 48, 48, 11);
    fullButton = place(new QRadioButton("Full"), 105, 114, 49, 36, 11);
    // Qt makes radio buttons with one parent exclusive by default, and then the checked one cannot
    // simply be unchecked. Switching that off lets transferIn show whatever pair of states the
    // record holds.
    for (QRadioButton* b : {wireButton, fullButton})
        b->setAutoExclusive(false);
    facesBox = place(new QLineEdit, 103, 84, 11, 24, 13);
    // The box does not scroll: it takes no more characters than fit.
    const int fit = facesBox->width() / std::max(1, QFontMetrics(facesBox->font()).horizontalAdvance('0')) - 1;
    // A box 60 pixels wide with 7-pixel digits gives 60 / 7 - 1 = 7 characters. The clamp keeps at
    // least one character in a very narrow box.
    facesBox->setMaxLength(std::clamp(fit, 1, 19));
    facesBar = place(new FocusScrollBar(Qt::Horizontal), 106, 132, 12, 60, 12);
    facesBar->setSingleStep(1);
    facesBar->setPageStep(10);
    button(1, "OK", 24, 96, 50, 14, true);
    button(2, "Cancel", 132, 96, 50, 14);
    label("Nb of faces :", 12, 12, 60, 12);
    QLabel* wirePicture = place(new QLabel, 301, 60, 48, 18, 20);
    wirePicture->setPixmap(boxPicture(false, wirePicture->size()));
    QLabel* fullPicture = place(new QLabel, 302, 157, 49, 18, 20);
    fullPicture->setPixmap(boxPicture(true, fullPicture->size()));
    frame(8, 37, 188, 44);
    frame(8, 4, 189, 26);

    connect(wireButton, &QRadioButton::clicked, this, [this] { CmWire(); });
    connect(fullButton, &QRadioButton::clicked, this, [this] { CmFull(); });
    // Every notification rewrites the box, also a click that cannot move the bar further.
    connect(facesBar, &QScrollBar::valueChanged, this, [this] { EvFacesBar(); });
    // Qt emits actionTriggered before value() changes but after sliderPosition() has moved, which
    // is why EvFacesBar reads the latter.
    connect(facesBar, &QScrollBar::actionTriggered, this, [this] { EvFacesBar(); });
}

void MonTDialogPrev::transferIn(const PreviewEditBuffer& record)
{
    wireButton->setChecked(record.wireState != 0);
    fullButton->setChecked(record.fullState != 0);
    // Without the blocker, setting the range and value would fire EvFacesBar and rewrite the box
    // in the middle of the transfer.
    const QSignalBlocker blocker(facesBar);
    // The range goes first because setValue clamps to the current one: a position of 150 would
    // become 99 under Qt's default range of 0 to 99.
    facesBar->setRange(record.facesBar.low, record.facesBar.high);
    facesBar->setValue(record.facesBar.position);
    facesBox->setText(fromWindows1252(record.facesText));
}

void MonTDialogPrev::transferOut(PreviewEditBuffer& record) const
{
    record.wireState = wireButton->isChecked() ? 1 : 0;
    record.fullState = fullButton->isChecked() ? 1 : 0;
    record.facesText = toWindows1252(facesBox->text());
    record.facesBar = {facesBar->minimum(), facesBar->maximum(), facesBar->value()};
}

void MonTDialogPrev::CmWire()
{
    wireSelected = 1;
    // A click on a button that is already checked unchecks it when it is not exclusive, so the
    // handler checks it again. setChecked does not emit clicked, so the handlers do not call each
    // other.
    wireButton->setChecked(true);
    fullButton->setChecked(false);
}

void MonTDialogPrev::CmFull()
{
    wireSelected = 0;
    fullButton->setChecked(true);
    wireButton->setChecked(false);
}

void MonTDialogPrev::EvFacesBar()
{
    facesBox->clear();
    facesBox->insert(QString::number(facesBar->sliderPosition()));
}
