// The Edit and Options commands: surface editing, preview settings, light settings, colours.
#include "DButtonDraw1.h"
#include "DDialogLight.h"
#include "DrawingView.h"
#include "Messages.h"
#include "MonTDialog.h"
#include "MonTDialogPrev.h"
#include "NumberText.h"
#include "TDoNothingWindow.h"
#include "ViewSettings.h"

namespace {

void errorBox(const char* text)
{
    showMessage({text, " Error : ", MessageIcon::none, MessageButtons::ok});
}

// The custom colours a colour command offers on its first use: greys from (1, 1, 1) and
// (16, 16, 16) up to (240, 240, 240).
std::array<QColor, 16> greys()
{
    std::array<QColor, 16> colors;
    colors[0] = QColor(1, 1, 1);
    for (int n = 1; n < 16; ++n)
        colors[n] = QColor(16 * n, 16 * n, 16 * n);
    return colors;
}

// The colour chooser started on (red, green, blue) with a command's own custom colours (greys
// on its first use); on OK the choice goes to red, green and blue.
bool chooseColour(CommonDialogs& dialogs, QWidget* parent, std::optional<std::array<QColor, 16>>& customColors,
                  int& red, int& green, int& blue)
{
    if (!customColors)
        customColors = greys();
    const std::optional<QColor> chosen = dialogs.color(parent, QColor(red, green, blue), *customColors);
    if (!chosen)
        return false;
    red = chosen->red();
    green = chosen->green();
    blue = chosen->blue();
    return true;
}

}  // namespace

void TDoNothingWindow::CmEditSurface()
{
    DSurface& s = *surface;
    SurfaceEditBuffer.xText = s.exprX->print();
    SurfaceEditBuffer.yText = s.exprY->print();
    SurfaceEditBuffer.zText = s.exprZ->print();
    SurfaceEditBuffer.uMinText = formatUpperG(s.uMin);
    SurfaceEditBuffer.uMaxText = formatUpperG(s.uMax);
    SurfaceEditBuffer.vMinText = formatUpperG(s.vMin);
    SurfaceEditBuffer.vMaxText = formatUpperG(s.vMax);
    surfaceDialog->transferIn(SurfaceEditBuffer);
    if (surfaceDialog->exec() != QDialog::Accepted)
        return;
    surfaceDialog->transferOut(SurfaceEditBuffer);

    auto x = std::make_unique<fonction>(SurfaceEditBuffer.xText.c_str());
    auto y = std::make_unique<fonction>(SurfaceEditBuffer.yText.c_str());
    auto z = std::make_unique<fonction>(SurfaceEditBuffer.zText.c_str());
    const double uMin = parseAtof(SurfaceEditBuffer.uMinText), uMax = parseAtof(SurfaceEditBuffer.uMaxText);
    const double vMin = parseAtof(SurfaceEditBuffer.vMinText), vMax = parseAtof(SurfaceEditBuffer.vMaxText);
    if (uMin > uMax || vMin > vMax) {
        errorBox(" Borne MAX  < Borne MIN \n\n      Cancel Edition");
        return;
    }
    // Only the first corner is tried, and only for exceptions: a math error there is accepted.
    try {
        x->evaluate(uMin, vMin);
        y->evaluate(uMin, vMin);
        z->evaluate(uMin, vMin);
    } catch (...) {
        errorBox(" Fonction non \xE9valuable \n\n      Cancel Edition");
        return;
    }
    s.exprX = std::move(x);
    s.exprY = std::move(y);
    s.exprZ = std::move(z);
    s.uMin = static_cast<float>(uMin);
    s.uMax = static_cast<float>(uMax);
    s.vMin = static_cast<float>(vMin);
    s.vMax = static_cast<float>(vMax);
    s.verticesValid = 0;
    requestRender();
}

void TDoNothingWindow::CmPreview()
{
    DSurface& s = *surface;
    PreviewEditBuffer.wireState = s.previewWire != 0 ? 1 : 0;
    PreviewEditBuffer.fullState = s.previewWire == 0 ? 1 : 0;
    previewDialog->wireSelected = s.previewWire;
    PreviewEditBuffer.facesText = formatInt(s.previewNu);
    PreviewEditBuffer.facesBar = {3, s.nu, s.previewNu};
    previewDialog->transferIn(PreviewEditBuffer);
    if (previewDialog->exec() != QDialog::Accepted)
        return;
    previewDialog->transferOut(PreviewEditBuffer);
    s.previewWire = previewDialog->wireSelected;  // stands even if the size is refused
    const long n = parseAtol(PreviewEditBuffer.facesText);
    if (n > 2 && n <= s.nu && n <= s.nv) {
        s.previewNu = s.previewNv = static_cast<int>(n);
    } else {
        errorBox(" Invalid Dimention ");
    }
}

void TDoNothingWindow::CmLightParameters()
{
    DSurface& s = *surface;
    DSurface& sample = lightDialog->sampleButton()->sampleSurface;
    sample.surfRed = s.surfRed;
    sample.surfGreen = s.surfGreen;
    sample.surfBlue = s.surfBlue;
    sample.backRed = s.backRed;
    sample.backGreen = s.backGreen;
    sample.backBlue = s.backBlue;
    const auto lightPair = [](float light) {
        const int position = positionFromLight(light);
        return LightEditBuffer::Pair{{0, 200, position}, formatInt(position - 100)};
    };
    const auto rawPair = [](int value, int high) {
        return LightEditBuffer::Pair{{0, high, value}, formatInt(value)};
    };
    LightEditBuffer = {lightPair(s.lightX),         lightPair(s.lightY),           lightPair(s.lightZ),
                       rawPair(s.ambient, 255), rawPair(s.reflexionRate, 255), rawPair(s.reflexionPower, 128)};
    lightDialog->transferIn(LightEditBuffer);
    if (lightDialog->exec() != QDialog::Accepted)
        return;
    lightDialog->transferOut(LightEditBuffer);
    s.lightX = lightFromPosition(LightEditBuffer.x.bar.position);
    s.lightY = lightFromPosition(LightEditBuffer.y.bar.position);
    s.lightZ = lightFromPosition(LightEditBuffer.z.bar.position);
    s.ambient = LightEditBuffer.ambient.bar.position;
    s.reflexionPower = LightEditBuffer.power.bar.position;
    s.diffuse = 255 - LightEditBuffer.ambient.bar.position;
    s.reflexionRate = LightEditBuffer.rate.bar.position;
    s.shadeFaces();
    requestRender();
}

void TDoNothingWindow::CmBackgroundColor()
{
    DSurface& s = *surface;
    if (chooseColour(*dialogs, this, backgroundCustomColors, s.backRed, s.backGreen, s.backBlue))
        palette[backgroundEntry] = {static_cast<std::uint8_t>(s.backRed), static_cast<std::uint8_t>(s.backGreen),
                                    static_cast<std::uint8_t>(s.backBlue), paletteReserved};
    requestRender();  // also after Cancel
}

void TDoNothingWindow::CmSurfaceColor()
{
    DSurface& s = *surface;
    if (chooseColour(*dialogs, this, surfaceCustomColors, s.surfRed, s.surfGreen, s.surfBlue))
        palette = buildPalette(s);
    requestRender();  // also after Cancel
}
