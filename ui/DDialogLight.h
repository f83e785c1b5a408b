// "Light Parameters": six bars for the light position, ambient light, reflexion rate and
// power, each with a value box, the sample sphere re-lit by Test, and the lobe plot.
#pragma once

#include "MonTDialogPrev.h"
#include "ResourceDialog.h"
#include "Settings.h"

#include <array>

class DButtonDraw1;
class DSurface;
class DButtonDraw2;
class QLineEdit;
class QScrollBar;

struct LightEditBuffer {
    struct Pair {
        ScrollBarState bar;
        std::string value;  // at most 7 characters
    };
    Pair x, y, z, ambient, rate, power;
};

class DDialogLight : public ResourceDialog {
public:
    explicit DDialogLight(QWidget* parent);

    void transferIn(const LightEditBuffer& record);
    void transferOut(LightEditBuffer& record) const;
    // The record for surface's light, and the light a record holds: the three light bars run
    // from 0 to 200 for the values shown, -100 to 100.
    static LightEditBuffer recordOf(const DSurface& surface);
    static LightSettings lightOf(const LightEditBuffer& record);

    // The sample sphere takes the background and surface colours of surface.
    void setSampleColors(const DSurface& surface);
    // Sets the sample's light from the bars (not from the record) and re-lights it.
    void CmTest();

    DButtonDraw1* sampleButton() const { return sample; }
    DButtonDraw2* lobeButton() const { return lobe; }

private:
    // Bars 103, 105, 107, 109, 110, 113 and their boxes 104, 106, 108, 111, 112, 114.
    enum Bar { lightXBar, lightYBar, lightZBar, ambientBar, rateBar, powerBar, barCount };

    void barMoved(int bar);

    std::array<QScrollBar*, barCount> bars{};
    std::array<QLineEdit*, barCount> boxes{};
    DButtonDraw1* sample;
    DButtonDraw2* lobe;
};
