#include "DDialogLight.h"

#include "DButtonDraw1.h"
#include "DButtonDraw2.h"
#include "FocusScrollBar.h"
#include "NumberText.h"
#include "Text1252.h"
#include "Settings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

DDialogLight::DDialogLight(QWidget* parent) : ResourceDialog(parent, "Light Parameters", 276, 190)
{
    const auto bar = [this](int id, int x, int y, int w, int h) {
        QScrollBar* b = place(new FocusScrollBar(Qt::Horizontal), id, x, y, w, h);
        b->setSingleStep(1);
        b->setPageStep(10);
        return b;
    };
    const auto box = [this](int id, int x, int y) {
        QLineEdit* e = place(new QLineEdit, id, x, y, 24, 11);
        e->setMaxLength(7);
        return e;
    };
    label(" Light Position : ", 36, 5, 60, 12);
    label("X : ", 12, 24, 16, 12);
    bars[lightXBar] = bar(103, 24, 24, 60, 10);
    boxes[lightXBar] = box(104, 90, 24);
    label("Y : ", 12, 36, 16, 12);
    bars[lightYBar] = bar(105, 24, 36, 60, 10);
    boxes[lightYBar] = box(106, 90, 36);
    label("Z : ", 12, 48, 16, 12);
    bars[lightZBar] = bar(107, 24, 48, 60, 10);
    boxes[lightZBar] = box(108, 90, 48);
    label("Ambiant light :", 36, 72, 48, 9);
    bars[ambientBar] = bar(109, 12, 84, 73, 12);
    boxes[ambientBar] = box(111, 90, 84);
    label(" Phong Parameters : ", 84, 100, 72, 12);
    label("Reflexion rate :", 12, 120, 60, 12);
    boxes[rateBar] = box(112, 72, 120);
    bars[rateBar] = bar(110, 12, 132, 84, 12);
    label("Reflexion power :", 127, 120, 60, 12);
    boxes[powerBar] = box(114, 187, 120);
    bars[powerBar] = bar(113, 128, 132, 84, 12);
    frame(127, 4, 135, 83);
    QPushButton* test = button(101, "Test", 135, 31, 42, 20);
    sample = place(new DButtonDraw1, 102, 190, 9, 64, 64);
    lobe = place(new DButtonDraw2, 115, 228, 112, 36, 38);
    button(1, "OK", 48, 168, 50, 14, true);
    button(2, "Cancel", 180, 168, 50, 14);

    connect(test, &QPushButton::clicked, this, [this] { CmTest(); });
    for (int b = 0; b < barCount; ++b) {
        // Every notification, after the bar took its new position.
        connect(bars[b], &QScrollBar::valueChanged, this, [this, b] { barMoved(b); });
        connect(bars[b], &QScrollBar::actionTriggered, this, [this, b] { barMoved(b); });
    }
}

namespace {

// The light's bars run from 0 to 200 for the values shown, -100 to 100.
constexpr int lightBarOffset = -static_cast<int>(lightRange.low);

LightSettings lightFromBars(int x, int y, int z, int ambient, int rate, int power)
{
    Settings v;
    v.light = {x - lightBarOffset, y - lightBarOffset, z - lightBarOffset};
    v.ambient = ambient;
    v.rate = rate;
    v.power = power;
    return v.lightSettings();
}

}  // namespace

LightEditBuffer DDialogLight::recordOf(const DSurface& s)
{
    const auto lightPair = [](float light) {
        const int shown = shownLight(light);
        return LightEditBuffer::Pair{{0, 2 * lightBarOffset, shown + lightBarOffset}, formatInt(shown)};
    };
    const auto rawPair = [](int value, const IntRange& range) {
        return LightEditBuffer::Pair{{static_cast<int>(range.low), static_cast<int>(range.high), value},
                                     formatInt(value)};
    };
    return {lightPair(s.lightX),
            lightPair(s.lightY),
            lightPair(s.lightZ),
            rawPair(s.ambient, ambientRange),
            rawPair(s.reflexionRate, rateRange),
            rawPair(s.reflexionPower, powerRange)};
}

LightSettings DDialogLight::lightOf(const LightEditBuffer& r)
{
    return lightFromBars(r.x.bar.position, r.y.bar.position, r.z.bar.position, r.ambient.bar.position,
                         r.rate.bar.position, r.power.bar.position);
}

void DDialogLight::barMoved(int b)
{
    const int position = bars[b]->sliderPosition();
    const int shown = b <= lightZBar ? position - lightBarOffset : position;
    boxes[b]->clear();
    boxes[b]->insert(QString::number(shown));
    if (b == powerBar) {
        lobe->lobePower = position;
        lobe->update();
    }
}

void DDialogLight::transferIn(const LightEditBuffer& record)
{
    const LightEditBuffer::Pair* pairs[] = {&record.x,       &record.y,    &record.z,
                                            &record.ambient, &record.rate, &record.power};
    for (int b = 0; b < barCount; ++b) {
        const QSignalBlocker blocker(bars[b]);
        bars[b]->setRange(pairs[b]->bar.low, pairs[b]->bar.high);
        bars[b]->setValue(pairs[b]->bar.position);  // clamped to the range
        boxes[b]->setText(fromWindows1252(pairs[b]->value));
    }
}

void DDialogLight::transferOut(LightEditBuffer& record) const
{
    LightEditBuffer::Pair* pairs[] = {&record.x, &record.y, &record.z, &record.ambient, &record.rate, &record.power};
    for (int b = 0; b < barCount; ++b) {
        pairs[b]->bar = {bars[b]->minimum(), bars[b]->maximum(), bars[b]->value()};
        pairs[b]->value = toWindows1252(boxes[b]->text());
    }
}

void DDialogLight::setSampleColors(const DSurface& surface)
{
    DSurface& s = sample->sampleSurface;
    s.setSurfaceColor(surface.surfRed, surface.surfGreen, surface.surfBlue);
    s.setBackgroundColor(surface.backRed, surface.backGreen, surface.backBlue);
}

void DDialogLight::CmTest()
{
    sample->sampleSurface.setLight(lightFromBars(bars[lightXBar]->value(), bars[lightYBar]->value(),
                                                 bars[lightZBar]->value(), bars[ambientBar]->value(),
                                                 bars[rateBar]->value(), bars[powerBar]->value()));
    sample->update();
}
