// "Preview Parameters :": the preview style (wire or filled faces) and its grid.
#pragma once

#include "ResourceDialog.h"

#include <cstdint>
#include <string>

class QLineEdit;
class QRadioButton;
class QScrollBar;

// The transfer layout of one scroll bar.
struct ScrollBarState {
    std::int32_t low = 0, high = 0, position = 0;
};

struct PreviewEditBuffer {
    std::uint32_t wireState = 0;
    std::uint32_t fullState = 0;
    std::string facesText;
    ScrollBarState facesBar;
};

class MonTDialogPrev : public ResourceDialog {
public:
    explicit MonTDialogPrev(QWidget* parent);

    void transferIn(const PreviewEditBuffer& record);
    void transferOut(PreviewEditBuffer& record) const;

    // The radio buttons are plain: these handlers set them.
    void CmWire();
    void CmFull();
    // Any notification of the faces bar: its position, in decimal, into the faces box.
    void EvFacesBar();

    int wireSelected = 1;  // 1 after Wire was chosen, 0 after Full

private:
    QRadioButton* wireButton;
    QRadioButton* fullButton;
    QLineEdit* facesBox;
    QScrollBar* facesBar;
};
