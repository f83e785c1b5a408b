// The preview, light and colour settings' dialogs: what they open on, check and set.
#include "DButtonDraw1.h"
#include "DButtonDraw2.h"
#include "DDialogLight.h"
#include "DSurfaceParam.h"
#include "DialogScripts.h"
#include "ModalScript.h"
#include "MonTDialogPrev.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

using PaintKind = TDoNothingWindow::PaintKind;

struct SettingsDialogsTest : WindowFixture {};

// Preview settings ------------------------------------------------------------------------

enum class Style { unchanged, wire, full };

void setPreview(const char* faces, Style style = Style::unchanged)
{
    whenOpen<MonTDialogPrev>([=](MonTDialogPrev* d) {
        if (style != Style::unchanged)
            QTest::mouseClick(d->control<QRadioButton>(style == Style::full ? 105 : 104), Qt::LeftButton);
        replaceText(d->control<QLineEdit>(103), faces);
        clickButton(d, 1);
    });
}

TEST_F(SettingsDialogsTest, PreviewOpensOnTheSurfaceSettings)
{
    whenOpen<MonTDialogPrev>([](MonTDialogPrev* d) {
        EXPECT_EQ(d->windowTitle(), "Preview Parameters :");
        EXPECT_TRUE(d->control<QRadioButton>(104)->isChecked());
        EXPECT_FALSE(d->control<QRadioButton>(105)->isChecked());
        EXPECT_EQ(d->control<QLineEdit>(103)->text(), "8");
        QScrollBar* bar = d->control<QScrollBar>(106);
        EXPECT_EQ(bar->value(), 8);
        EXPECT_EQ(bar->minimum(), 3);
        EXPECT_EQ(bar->maximum(), 32);
        // arrows move by 1, the trough by 10, never past the range
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(d->control<QLineEdit>(103)->text(), "9");
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(d->control<QLineEdit>(103)->text(), "10");
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(d->control<QLineEdit>(103)->text(), "20");
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(d->control<QLineEdit>(103)->text(), "32");
        clickButton(d, 2);
    });
    trigger(TDoNothingWindow::CM_PREVIEW);
    EXPECT_EQ(surface().previewNu, 8);
}

TEST_F(SettingsDialogsTest, PreviewSizesAreCheckedAndTheStyleAppliesAnyway)
{
    const struct {
        const char* faces;
        Style style;
        int expected;
        int wire;
        bool refused;
    } cases[] = {{"3", Style::unchanged, 3, 1, false},   {"2", Style::unchanged, 3, 1, true},
                 {"33", Style::unchanged, 3, 1, true},   {"12abc", Style::unchanged, 12, 1, false},
                 {"0", Style::full, 12, 0, true},        {"32", Style::unchanged, 32, 0, false},
                 {"8", Style::wire, 8, 1, false}};
    for (const auto& c : cases) {
        messages.shown.clear();
        window->Paint();  // nothing pending
        setPreview(c.faces, c.style);
        trigger(TDoNothingWindow::CM_PREVIEW);
        EXPECT_EQ(surface().previewNu, c.expected) << c.faces;
        EXPECT_EQ(surface().previewNv, c.expected) << c.faces;
        EXPECT_EQ(surface().previewWire, c.wire) << c.faces;
        EXPECT_EQ(messages.shown.size(), c.refused ? 1u : 0u) << c.faces;
        if (c.refused) {
            EXPECT_EQ(messages.shown[0].text, " Invalid Dimention ");
            EXPECT_EQ(messages.shown[0].caption, " Error : ");
        }
        EXPECT_FALSE(window->renderPending()) << "nothing is redrawn";
    }
}

TEST_F(SettingsDialogsTest, OnATwoByTwoGridNoPreviewSizePasses)
{
    dialogs->texts.push_back(QString("2"));
    trigger(TDoNothingWindow::CM_PRECISION_OTHER);
    for (const char* faces : {"2", "3", "1"}) {
        setPreview(faces);
        trigger(TDoNothingWindow::CM_PREVIEW);
    }
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(surface().previewNu, 2);
}

// Light settings -------------------------------------------------------------------------

int barValue(DDialogLight* d, int id)
{
    return d->control<QScrollBar>(id)->value();
}

void moveBar(DDialogLight* d, int id, int position)
{
    d->control<QScrollBar>(id)->setValue(position);
}

// Tab reaches the six bars in order, the arrows and Page Up/Down move the one with the focus,
// and a focused bar looks different.
TEST_F(SettingsDialogsTest, TheLightBarsAreReachedAndMovedWithTheKeyboard)
{
    whenOpen<DDialogLight>([](DDialogLight* d) {
        QScrollBar* first = d->control<QScrollBar>(103);
        const QImage unfocused = first->grab().toImage();
        first->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(first->hasFocus());
        EXPECT_NE(first->grab().toImage(), unfocused) << "the focus shows";
        std::vector<int> reached;
        for (int i = 0; i < 30 && reached.size() < 6; ++i) {
            if (auto* bar = qobject_cast<QScrollBar*>(QApplication::focusWidget()))
                if (reached.empty() || reached.back() != bar->objectName().mid(2).toInt())
                    reached.push_back(bar->objectName().mid(2).toInt());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(reached, (std::vector<int>{103, 105, 107, 109, 110, 113})) << "X, Y, Z, ambient, rate, power";
        QScrollBar* ambient = d->control<QScrollBar>(109);
        ambient->setFocus();
        const int start = ambient->value();
        QTest::keyClick(ambient, Qt::Key_Right);
        EXPECT_EQ(ambient->value(), start + 1);
        QTest::keyClick(ambient, Qt::Key_PageDown);
        EXPECT_EQ(ambient->value(), start + 11);
        QTest::keyClick(ambient, Qt::Key_PageUp);
        QTest::keyClick(ambient, Qt::Key_Left);
        EXPECT_EQ(ambient->value(), start);
        clickButton(d, 2);
    });
    trigger(TDoNothingWindow::CM_LIGHT_PARAMETERS);
}

TEST_F(SettingsDialogsTest, LightDialogOpensOnTheSurfaceSettings)
{
    whenOpen<DDialogLight>([](DDialogLight* d) {
        EXPECT_EQ(d->windowTitle(), "Light Parameters");
        const int bars[] = {103, 105, 107, 109, 110, 113}, boxes[] = {104, 106, 108, 111, 112, 114};
        const int positions[] = {50, 50, 200, 25, 255, 32};
        const char* texts[] = {"-50", "-50", "100", "25", "255", "32"};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(barValue(d, bars[i]), positions[i]) << bars[i];
            EXPECT_EQ(d->control<QLineEdit>(boxes[i])->text(), texts[i]) << boxes[i];
        }
        EXPECT_EQ(d->control<QScrollBar>(113)->maximum(), 128);
        // each bar writes its own box: 109 writes 111, 110 writes 112, 113 writes 114
        moveBar(d, 109, 40);
        moveBar(d, 110, 41);
        moveBar(d, 113, 42);
        moveBar(d, 103, 0);
        EXPECT_EQ(d->control<QLineEdit>(111)->text(), "40");
        EXPECT_EQ(d->control<QLineEdit>(112)->text(), "41");
        EXPECT_EQ(d->control<QLineEdit>(114)->text(), "42");
        EXPECT_EQ(d->control<QLineEdit>(104)->text(), "-100");
        EXPECT_EQ(d->lobeButton()->lobePower, 42);
        clickButton(d, 2);
    });
    trigger(TDoNothingWindow::CM_LIGHT_PARAMETERS);
}

TEST_F(SettingsDialogsTest, LightPositionsRoundTripThroughTruncation)
{
    const int cases[][2] = {{129, 128}, {1, 0}, {0, 0}, {50, 50}, {100, 100}, {150, 150}, {200, 200}};
    for (const auto& c : cases) {
        whenOpen<DDialogLight>([&](DDialogLight* d) {
            moveBar(d, 103, c[0]);
            clickButton(d, 1);
        });
        trigger(TDoNothingWindow::CM_LIGHT_PARAMETERS);
        EXPECT_EQ(surface().lightX, static_cast<float>(c[0] / 100.0 - 1.0));
        int reopened = -1;
        whenOpen<DDialogLight>([&](DDialogLight* d) {
            reopened = barValue(d, 103);
            clickButton(d, 2);
        });
        trigger(TDoNothingWindow::CM_LIGHT_PARAMETERS);
        EXPECT_EQ(reopened, c[1]) << c[0];
    }
}

TEST_F(SettingsDialogsTest, LightOkSetsTheSurfaceAndReshadesInOrder)
{
    std::vector<int> order;
    for (int k = 0; k < 32 * 32; ++k)
        order.push_back(surface().sortedFaces[k].vertexIndex);
    const int shadeBefore = surface().sortedFaces[500].diffuseShade;
    whenOpen<DDialogLight>([](DDialogLight* d) {
        moveBar(d, 109, 100);
        moveBar(d, 110, 10);
        moveBar(d, 113, 2);
        moveBar(d, 105, 180);
        replaceText(d->control<QLineEdit>(108), "77");  // typed values count for nothing
        clickButton(d, 1);
    });
    trigger(TDoNothingWindow::CM_LIGHT_PARAMETERS);
    EXPECT_EQ(surface().ambient, 100);
    EXPECT_EQ(surface().diffuse, 155);
    EXPECT_EQ(surface().reflexionRate, 10);
    EXPECT_EQ(surface().reflexionPower, 2);
    EXPECT_EQ(surface().lightY, static_cast<float>(180 / 100.0 - 1.0));
    EXPECT_EQ(surface().lightZ, 1.0f);
    EXPECT_NE(surface().sortedFaces[500].diffuseShade, shadeBefore);
    for (int k = 0; k < 32 * 32; ++k)
        ASSERT_EQ(surface().sortedFaces[k].vertexIndex, order[k]);
    EXPECT_EQ(window->lastPaint(), PaintKind::full);

    whenOpen<DDialogLight>([](DDialogLight* d) {
        moveBar(d, 109, 25);
        clickButton(d, 1);
    });
    trigger(TDoNothingWindow::CM_LIGHT_PARAMETERS);
    EXPECT_EQ(surface().diffuse, 230);
}

// Test lights the sample only; the sphere keeps that light, even after Cancel.
TEST_F(SettingsDialogsTest, TestRelightsOnlyTheSample)
{
    const float lightX = surface().lightX;
    whenOpen<DDialogLight>([](DDialogLight* d) {
        moveBar(d, 103, 180);
        moveBar(d, 109, 60);
        clickButton(d, 101);
        EXPECT_EQ(d->sampleButton()->sampleSurface.lightX, static_cast<float>(180 / 100.0 - 1.0));
        EXPECT_EQ(d->sampleButton()->sampleSurface.diffuse, 195);
        clickButton(d, 2);
    });
    trigger(TDoNothingWindow::CM_LIGHT_PARAMETERS);
    EXPECT_EQ(surface().lightX, lightX);
    EXPECT_EQ(surface().ambient, 25);
    whenOpen<DDialogLight>([](DDialogLight* d) {
        EXPECT_EQ(d->sampleButton()->sampleSurface.lightX, static_cast<float>(180 / 100.0 - 1.0));
        EXPECT_EQ(barValue(d, 103), 50) << "the bars show the main surface";
        clickButton(d, 2);
    });
    trigger(TDoNothingWindow::CM_LIGHT_PARAMETERS);
}

TEST(LobePlot, FollowsThePowerOfTheCosine)
{
    const std::array<int, 64> flat = DButtonDraw2::lobeRows(0);
    for (int y : flat)
        EXPECT_EQ(y, 0);
    const std::array<int, 64> eight = DButtonDraw2::lobeRows(8);
    const int firstEight[] = {0, 0, 0, 1, 2, 3, 5, 7};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(eight[i], firstEight[i]) << i;
    EXPECT_EQ(eight[63], 62);
    EXPECT_EQ(eight[62], 62);
    const std::array<int, 64> steep = DButtonDraw2::lobeRows(128);
    const int firstSteep[] = {0, 2, 9, 18, 29, 39, 47, 53, 57, 60, 61};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(steep[i], firstSteep[i]) << i;
    for (int i = 11; i < 30; ++i)
        EXPECT_EQ(steep[i], 62) << i;
    for (int i = 30; i < 64; ++i)
        EXPECT_EQ(steep[i], 63) << i;
}

TEST(SampleSphere, IsSetUpAsAFilledPreviewOfAHalfSphere)
{
    DButtonDraw1 button;
    const DSurface& s = button.sampleSurface;
    EXPECT_EQ(s.exprZ->print(), "4*sin(v)");
    EXPECT_EQ(s.uMin, -1.570795f);
    EXPECT_EQ(s.angleY, 1.553343f);
    EXPECT_EQ(s.angleZ, -1.5707964f);
    EXPECT_EQ(s.previewWire, 0);
    EXPECT_EQ(s.previewNu, 32);
    EXPECT_EQ(s.viewScaleX, 64.0f);
    EXPECT_EQ(s.offsetX, 20);
    EXPECT_EQ(s.offsetY, 16);
    EXPECT_EQ(s.eyeDistance, 12);
}

// Colours ------------------------------------------------------------------------------------

TEST_F(SettingsDialogsTest, CancelledColoursChangeNothingButRedraw)
{
    const ShadePalette before = window->shadePalette();
    for (const int id : {TDoNothingWindow::CM_BACKGROUND_COLOR, TDoNothingWindow::CM_SURFACE_COLOR}) {
        window->Paint();  // nothing pending
        trigger(id);
        EXPECT_EQ(window->lastPaint(), PaintKind::full);
    }
    EXPECT_EQ(std::memcmp(before.data(), window->shadePalette().data(), sizeof before), 0);
    EXPECT_EQ(surface().backRed, 61);
    EXPECT_EQ(surface().surfGreen, 210);
    ASSERT_EQ(dialogs->startColors.size(), 2u);
    EXPECT_EQ(dialogs->startColors[0], QColor(61, 39, 72));
    EXPECT_EQ(dialogs->startColors[1], QColor(64, 210, 127));
}

TEST_F(SettingsDialogsTest, BackgroundRewritesEntry128AndSurfaceColourAllEntries)
{
    const ShadePalette before = window->shadePalette();
    dialogs->colors.push_back(QColor(10, 20, 30));
    trigger(TDoNothingWindow::CM_BACKGROUND_COLOR);
    EXPECT_EQ(surface().backBlue, 30);
    for (int i = 0; i < paletteSize; ++i) {
        if (i == backgroundEntry) {
            EXPECT_EQ(window->shadePalette()[i].red, 10);
            EXPECT_EQ(window->shadePalette()[i].blue, 30);
        } else {
            EXPECT_EQ(std::memcmp(&window->shadePalette()[i], &before[i], sizeof(PaletteEntry)), 0) << i;
        }
    }
    dialogs->colors.push_back(QColor(200, 100, 50));
    trigger(TDoNothingWindow::CM_SURFACE_COLOR);
    const ShadePalette expected = buildPalette(200, 100, 50, 10, 20, 30);
    EXPECT_EQ(std::memcmp(expected.data(), window->shadePalette().data(), sizeof expected), 0);
    EXPECT_EQ(client()->picture().pixel(0, 0), pixelOf(rgbColor(10, 20, 30))) << "drawn in the new background";
}

TEST_F(SettingsDialogsTest, EachColourCommandKeepsItsOwnCustomColours)
{
    std::array<QColor, 16> defined;
    defined.fill(QColor(255, 0, 0));
    dialogs->definedCustomColors = defined;
    trigger(TDoNothingWindow::CM_BACKGROUND_COLOR);
    trigger(TDoNothingWindow::CM_SURFACE_COLOR);
    trigger(TDoNothingWindow::CM_BACKGROUND_COLOR);
    ASSERT_EQ(dialogs->offeredCustomColors.size(), 3u);
    const std::array<QColor, 16>& greys = dialogs->offeredCustomColors[0];
    EXPECT_EQ(greys[0], QColor(1, 1, 1));
    EXPECT_EQ(greys[1], QColor(16, 16, 16));
    EXPECT_EQ(greys[15], QColor(240, 240, 240));
    EXPECT_EQ(dialogs->offeredCustomColors[1], greys) << "the surface command offers its own greys";
    EXPECT_EQ(dialogs->offeredCustomColors[2], defined) << "the background command remembers its colours";
}

}  // namespace
