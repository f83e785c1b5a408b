// "Transform": the FROM and TO thumbnails of the morph, each with a Load button.
#pragma once

#include "CommonDialogs.h"
#include "ResourceDialog.h"

class DButtonDraw3;
class DSurface;

class DDialogTransform : public ResourceDialog {
public:
    // dialogs answers the Load buttons' file questions; it outlives the dialog.
    DDialogTransform(QWidget* parent, CommonDialogs& dialogs);

    void CmLoadSource();
    void CmLoadDest();

    // Both thumbnails show surface (copyFrom: its definition, view and colours).
    void showSurface(const DSurface& surface);
    // What the FROM and TO thumbnails show.
    const DSurface& source() const;
    const DSurface& destination() const;

private:
    void loadInto(DButtonDraw3* thumbnail);

    DButtonDraw3* sourceButton;
    DButtonDraw3* destButton;
    // Shared by both Load buttons: the name chosen last is offered on either side.
    FileDialogRecord fileData{"Surface Files (*.VLM)", "VLM", QString(), QString()};

    CommonDialogs& dialogs;
};
