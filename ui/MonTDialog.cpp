#include "MonTDialog.h"

#include "ExpressionDiagnosis.h"
#include "Messages.h"
#include "NumberText.h"
#include "Text1252.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <cmath>

// A multi-line box wraps its text and takes Enter as a line break; typing stops at a limit,
// which a longer text put in raises to its own length.
// A one-line box that, when focus selects all of a long value, shows its start: the selection
// is made from the end back to the start, so the cursor (and the view) stay at the start.
class StartShowingLineEdit : public QLineEdit {
protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        const int length = static_cast<int>(text().size());
        if (length > 0 && selectedText().size() == length)
            setSelection(length, -length);
    }
};

class ExpressionBox : public QPlainTextEdit {
public:
    ExpressionBox()
    {
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setTabChangesFocus(true);
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (toPlainText().size() <= limit)
                return;
            const QSignalBlocker blocker(this);
            setPlainText(toPlainText().left(limit));
            moveCursor(QTextCursor::End);
        });
    }
    void setText(const QString& text)
    {
        limit = std::max<int>(MonTDialog::expressionLength, static_cast<int>(text.size()));
        setPlainText(text);
        moveCursor(QTextCursor::Start);
    }

private:
    int limit = MonTDialog::expressionLength;
};

namespace {

// A keystroke that would put a character outside the filter into the box is refused.
class IntervalFilter : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return MonTDialog::filterAccepts(input) ? Acceptable : Invalid;
    }
};

void setLineText(QLineEdit* edit, int typingLimit, const std::string& text)
{
    const QString shown = fromWindows1252(text);
    edit->setMaxLength(std::max<int>(typingLimit, static_cast<int>(shown.size())));
    edit->setText(shown);
    edit->setCursorPosition(0);  // a long value shows its start
}

}  // namespace

MonTDialog::MonTDialog(QWidget* parent) : ResourceDialog(parent, "Edit Surface", 265, 189)
{
    frame(6, 2, 254, 86);
    label("Define your functions : ", 104, 5, 96, 8);
    label("x(u,v) = ", 8, 16, 27, 16, true);
    xEdit = place(new StartShowingLineEdit, 101, 40, 16, 208, 16);
    label("y(u,v) = ", 8, 40, 27, 16, true);
    yEdit = place(new ExpressionBox, 102, 40, 40, 208, 16);
    label("z(u,v) = ", 8, 64, 27, 24, true);
    zEdit = place(new ExpressionBox, 103, 40, 64, 208, 16);
    frame(7, 100, 119, 49);
    label("Interval for U", 40, 104, 56, 8);
    boundEdits[0] = place(new QLineEdit, 104, 16, 120, 32, 16);
    boundEdits[1] = place(new QLineEdit, 105, 80, 120, 32, 16);
    frame(140, 99, 119, 49);
    label("Interval for  V", 176, 103, 56, 8);
    boundEdits[2] = place(new QLineEdit, 106, 154, 119, 32, 16);
    boundEdits[3] = place(new QLineEdit, 107, 216, 119, 32, 16);
    for (QLineEdit* edit : boundEdits)
        edit->setValidator(new IntervalFilter(edit));
    // A typo the language gives a value to is told as it is typed; the text is still accepted.
    warning = label("", 8, 151, 250, 16);
    warning->setObjectName("warning");
    warning->setWordWrap(true);
    connect(xEdit, &QLineEdit::textChanged, this, &MonTDialog::showWarning);
    connect(yEdit, &QPlainTextEdit::textChanged, this, &MonTDialog::showWarning);
    connect(zEdit, &QPlainTextEdit::textChanged, this, &MonTDialog::showWarning);
    button(1, "OK", 48, 168, 50, 14, true);
    button(2, "Cancel", 168, 168, 50, 14);
}

bool MonTDialog::filterAccepts(const QString& text)
{
    for (const QChar c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '-'))
            return false;
    return true;
}

QString MonTDialog::warningText() const
{
    const std::string texts[3] = {toWindows1252(xEdit->text()), toWindows1252(yEdit->toPlainText()),
                                  toWindows1252(zEdit->toPlainText())};
    static const char* const kFields[3] = {"x(u,v)", "y(u,v)", "z(u,v)"};
    for (int i = 0; i < 3; ++i)
        if (const std::optional<std::string> typo = expressionWarningText(texts[i], kFields[i]))
            return fromWindows1252(*typo);
    return {};
}

void MonTDialog::showWarning()
{
    warning->setText(warningText());
}

void MonTDialog::transferIn(const SurfaceEditBuffer& record)
{
    setLineText(xEdit, expressionLength, record.xText);
    yEdit->setText(fromWindows1252(record.yText));
    zEdit->setText(fromWindows1252(record.zText));
    const std::string* bounds[] = {&record.uMinText, &record.uMaxText, &record.vMinText, &record.vMaxText};
    for (int i = 0; i < 4; ++i)
        setLineText(boundEdits[i], boundLength, *bounds[i]);
    xEdit->setFocus();
}

void MonTDialog::placeCursor(int field, int position)
{
    if (field == 0) {
        xEdit->setFocus();
        xEdit->deselect();
        xEdit->setCursorPosition(position);
        return;
    }
    ExpressionBox* box = field == 1 ? yEdit : zEdit;
    box->setFocus();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(std::min(position, static_cast<int>(box->toPlainText().size())));
    box->setTextCursor(cursor);
}

void MonTDialog::transferOut(SurfaceEditBuffer& record) const
{
    record.xText = toWindows1252(xEdit->text());
    record.yText = toWindows1252(yEdit->toPlainText());
    record.zText = toWindows1252(zEdit->toPlainText());
    std::string* bounds[] = {&record.uMinText, &record.uMaxText, &record.vMinText, &record.vMaxText};
    for (int i = 0; i < 4; ++i)
        *bounds[i] = toWindows1252(boundEdits[i]->text());
}

// OK is refused, with a complaint and the focus on the box, while a bound holds a character
// outside the filter (text put in, such as "1E+06", is not filtered), while a bound is too
// large for the float it is kept in (a saved file could not be read back), or while an interval
// is too wide for its grid step.
void MonTDialog::accept()
{
    const auto refuse = [](QLineEdit* edit, const char* text) {
        showMessage({text, "Edit Surface", MessageIcon::warning, MessageButtons::ok});
        edit->setFocus();
        edit->selectAll();
    };
    for (QLineEdit* edit : boundEdits) {
        if (!filterAccepts(edit->text())) {
            refuse(edit, " Invalid character in input: only the digits, '.', 'E' and '-' are allowed ");
            return;
        }
    }
    float bounds[4];
    for (int i = 0; i < 4; ++i) {
        bounds[i] = static_cast<float>(parseAtof(toWindows1252(boundEdits[i]->text())));
        if (!std::isfinite(bounds[i])) {
            refuse(boundEdits[i], " This bound is too large: bounds lie between -3.40282E+38 and 3.40282E+38 ");
            return;
        }
    }
    for (int pair = 0; pair < 2; ++pair) {
        if (!std::isfinite(bounds[2 * pair + 1] - bounds[2 * pair])) {
            refuse(boundEdits[2 * pair + 1], " This interval is too wide: its length must stay below 3.40282E+38 ");
            return;
        }
    }
    QDialog::accept();
}
