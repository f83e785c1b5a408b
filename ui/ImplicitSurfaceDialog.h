// Edit > Implicit Surface...: F(x, y, z), the box it is cut from and the cells a side.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QSpinBox;

struct ImplicitEditBuffer {
    QString F;
    std::array<QString, 6> box;  // x0, x1, y0, y1, z0, z1
    int cells = 64;
};

class ImplicitSurfaceDialog : public QDialog {
public:
    explicit ImplicitSurfaceDialog(QWidget* parent);

    void transferIn(const ImplicitEditBuffer& buffer);
    void transferOut(ImplicitEditBuffer& buffer) const;
    // Focus on F with the cursor at position (a refusal's character).
    void placeCursorInF(int position);
    // Focus on the box's field k (0 x0 ... 5 z1).
    void focusBox(int k);
    // What the warning line under F says now: where F has a value only through a rule that
    // typos trigger, empty when nowhere.
    QString warningText() const;

private:
    QLineEdit* F;
    std::array<QLineEdit*, 6> box;
    QSpinBox* cells;
    QLabel* warning;
};
