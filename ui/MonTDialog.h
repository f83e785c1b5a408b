// "Edit Surface": the three expressions and the two intervals, as text.
#pragma once

#include "ResourceDialog.h"

#include <string>

class ExpressionBox;
class QLabel;
class QLineEdit;

// The dialog's transfer record, in control order; texts in Windows-1252.
struct SurfaceEditBuffer {
    std::string xText, yText, zText;
    std::string uMinText, uMaxText, vMinText, vMaxText;
};

class MonTDialog : public ResourceDialog {
public:
    // Typing stops at these lengths (a longer text put in is shown whole).
    static constexpr int expressionLength = 254;
    static constexpr int boundLength = 19;

    explicit MonTDialog(QWidget* parent);

    void transferIn(const SurfaceEditBuffer& record);
    void transferOut(SurfaceEditBuffer& record) const;
    // The focus in expression box field (0 x, 1 y, 2 z), the cursor before character position.
    void placeCursor(int field, int position);

    // The interval filter: the digits, '.', capital E and '-'.
    static bool filterAccepts(const QString& text);

    // What the warning line under the expressions says now: where an expression has a value
    // only through a rule that typos trigger ("z(u,v), character 4: ..."), empty when none.
    QString warningText() const;

protected:
    void accept() override;

private:
    QLineEdit* xEdit;
    ExpressionBox* yEdit;  // multi-line boxes
    ExpressionBox* zEdit;
    QLineEdit* boundEdits[4];
    QLabel* warning;

    void showWarning();
};
