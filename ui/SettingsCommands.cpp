#include "SettingsCommands.h"

#include "CommandContext.h"
#include "CommonDialogs.h"
#include "DSurface.h"
#include "ExpressionDiagnosis.h"
#include "Messages.h"
#include "NumberText.h"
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

// The colour chooser started on start with a command's own custom colours (greys on its first
// use); the choice on OK.
std::optional<QColor> chooseColour(CommandContext& context, std::optional<std::array<QColor, 16>>& customColors,
                                   QColor start)
{
    if (!customColors)
        customColors = greys();
    return context.commonDialogs().color(context.dialogParent(), start, *customColors);
}

}  // namespace

SettingsCommands::SettingsCommands(CommandContext& commandContext)
    : context(commandContext),
      surfaceDialog(new MonTDialog(context.dialogParent())),
      previewDialog(new MonTDialogPrev(context.dialogParent())),
      lightDialog(new DDialogLight(context.dialogParent()))
{
}

void SettingsCommands::editSurface()
{
    DSurface& s = context.currentSurface();
    SurfaceEditBuffer.xText = s.exprX->print();
    SurfaceEditBuffer.yText = s.exprY->print();
    SurfaceEditBuffer.zText = s.exprZ->print();
    SurfaceEditBuffer.uMinText = formatUpperG(s.uMin);
    SurfaceEditBuffer.uMaxText = formatUpperG(s.uMax);
    SurfaceEditBuffer.vMinText = formatUpperG(s.vMin);
    SurfaceEditBuffer.vMaxText = formatUpperG(s.vMax);
    surfaceDialog->transferIn(SurfaceEditBuffer);
    // Refused for an expression, the dialog comes back on the text as typed, the cursor where
    // it fails; Cancel there keeps the surface as it was.
    for (;;) {
        if (surfaceDialog->exec() != QDialog::Accepted)
            return;
        surfaceDialog->transferOut(SurfaceEditBuffer);

        const std::string* texts[3] = {&SurfaceEditBuffer.xText, &SurfaceEditBuffer.yText, &SurfaceEditBuffer.zText};
        std::unique_ptr<fonction> expressions[3];
        for (int i = 0; i < 3; ++i)
            expressions[i] = std::make_unique<fonction>(texts[i]->c_str());
        const double uMin = parseAtof(SurfaceEditBuffer.uMinText), uMax = parseAtof(SurfaceEditBuffer.uMaxText);
        const double vMin = parseAtof(SurfaceEditBuffer.vMinText), vMax = parseAtof(SurfaceEditBuffer.vMaxText);
        if (uMin > uMax || vMin > vMax) {
            errorBox(" Borne MAX  < Borne MIN \n\n      Cancel Edition");
            return;
        }
        // Only the first corner is tried, and only for exceptions: a math error there is accepted.
        int failing = -1;
        for (int i = 0; i < 3 && failing < 0; ++i) {
            try {
                expressions[i]->evaluate(uMin, vMin);
            } catch (...) {
                failing = i;
            }
        }
        if (failing >= 0) {
            const ExpressionDiagnosis why = diagnoseExpression(*texts[failing]);
            static const char* const kFields[3] = {"x(u,v)", "y(u,v)", "z(u,v)"};
            std::string where = kFields[failing];
            if (why.position < texts[failing]->size())
                where += ", character " + formatInt(static_cast<long>(why.position) + 1);
            errorBox((" Fonction non \xE9valuable \n\n      Cancel Edition\n\n" + where + ": " + why.reason).c_str());
            surfaceDialog->transferIn(SurfaceEditBuffer);
            surfaceDialog->placeCursor(failing, static_cast<int>(why.position));
            continue;
        }
        s.setDefinition(std::move(expressions[0]), std::move(expressions[1]), std::move(expressions[2]),
                        static_cast<float>(uMin), static_cast<float>(uMax), static_cast<float>(vMin),
                        static_cast<float>(vMax));
        context.requestRender();
        return;
    }
}

void SettingsCommands::preview()
{
    DSurface& s = context.currentSurface();
    PreviewEditBuffer.wireState = s.previewWire != 0 ? 1 : 0;
    PreviewEditBuffer.fullState = s.previewWire == 0 ? 1 : 0;
    previewDialog->wireSelected = s.previewWire;
    PreviewEditBuffer.facesText = formatInt(s.previewNu);
    PreviewEditBuffer.facesBar = {3, s.nu, s.previewNu};
    previewDialog->transferIn(PreviewEditBuffer);
    if (previewDialog->exec() != QDialog::Accepted)
        return;
    previewDialog->transferOut(PreviewEditBuffer);
    s.setPreviewStyle(previewDialog->wireSelected);  // stands even if the size is refused
    const long n = parseAtol(PreviewEditBuffer.facesText);
    if (n > 2 && n <= s.nu && n <= s.nv)
        s.setPreviewGrid(static_cast<int>(n));
    else
        errorBox(" Invalid Dimention ");
}

void SettingsCommands::lightParameters()
{
    DSurface& s = context.currentSurface();
    lightDialog->setSampleColors(s);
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
    s.setLight(lightFromDialog(LightEditBuffer.x.bar.position, LightEditBuffer.y.bar.position,
                               LightEditBuffer.z.bar.position, LightEditBuffer.ambient.bar.position,
                               LightEditBuffer.rate.bar.position, LightEditBuffer.power.bar.position));
    context.requestRender();
}

void SettingsCommands::backgroundColor()
{
    DSurface& s = context.currentSurface();
    if (const std::optional<QColor> chosen =
            chooseColour(context, backgroundCustomColors, QColor(s.backRed, s.backGreen, s.backBlue))) {
        s.setBackgroundColor(chosen->red(), chosen->green(), chosen->blue());
        context.shadePalette()[backgroundEntry] = {static_cast<std::uint8_t>(s.backRed),
                                              static_cast<std::uint8_t>(s.backGreen),
                                              static_cast<std::uint8_t>(s.backBlue), paletteReserved};
    }
    context.requestRender();  // also after Cancel
}

void SettingsCommands::surfaceColor()
{
    DSurface& s = context.currentSurface();
    if (const std::optional<QColor> chosen =
            chooseColour(context, surfaceCustomColors, QColor(s.surfRed, s.surfGreen, s.surfBlue))) {
        s.setSurfaceColor(chosen->red(), chosen->green(), chosen->blue());
        context.shadePalette() = buildPalette(s);
    }
    context.requestRender();  // also after Cancel
}
