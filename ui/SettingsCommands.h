// The Edit and Options commands: surface editing, preview settings, light settings, colours.
// Each owns its dialog and transfer record, made once and run again at every use.
#pragma once

#include "DDialogLight.h"
#include "MonTDialog.h"
#include "MonTDialogPrev.h"

#include <QColor>
#include <array>
#include <optional>

class CommandContext;

class SettingsCommands {
public:
    explicit SettingsCommands(CommandContext& context);

    void editSurface();
    void preview();
    void lightParameters();
    void backgroundColor();
    void surfaceColor();

private:
    CommandContext& context;
    // Built once, executed again at every use; owned through Qt's parent.
    MonTDialog* surfaceDialog;
    MonTDialogPrev* previewDialog;
    DDialogLight* lightDialog;
    struct SurfaceEditBuffer SurfaceEditBuffer;
    struct PreviewEditBuffer PreviewEditBuffer;
    struct LightEditBuffer LightEditBuffer;
    // Each colour command's own custom colours, made on its first use.
    std::optional<std::array<QColor, 16>> backgroundCustomColors;
    std::optional<std::array<QColor, 16>> surfaceCustomColors;
};
