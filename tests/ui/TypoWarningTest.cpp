// Edit Surface and the implicit surface dialog tell, as the user types, where an expression has
// a value only through a rule that typos trigger; the text is still accepted as it always was.
// The implicit dialog's labels carry their mnemonics to a field.
#include "DSurfaceImplicit.h"
#include "ImplicitSurfaceDialog.h"
#include "ModalScript.h"
#include "MonTDialog.h"
#include "WindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST_F(WindowFixture, EditSurfaceWarnsOfATypoAndStillAcceptsIt)
{
    QString shownWarning, soundWarning;
    whenOpen<MonTDialog>([&](MonTDialog* d) {
        soundWarning = d->findChild<QLabel*>("warning")->text();
        d->control<QPlainTextEdit>(103)->setPlainText("sin(u");
        shownWarning = d->findChild<QLabel*>("warning")->text();
        QTest::mouseClick(d->findChild<QPushButton*>("id1"), Qt::LeftButton);
    });
    trigger(TDoNothingWindow::CM_EDIT_SURFACE);
    EXPECT_TRUE(soundWarning.isEmpty());
    EXPECT_EQ(shownWarning.toStdString(),
              "z(u,v): character 4: this parenthesis is never closed, so the last character is taken for it: write "
              "sin(u)");
    EXPECT_EQ(surface().exprZ->print(), "sin(0)") << "accepted as the language reads it";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WindowFixture, TheImplicitDialogWarnsOfATypoAndItsLabelsReachTheirFields)
{
    QString shownWarning;
    std::vector<std::pair<std::string, bool>> labels;
    whenOpen<ImplicitSurfaceDialog>([&](ImplicitSurfaceDialog* d) {
        d->findChild<QLineEdit*>("F")->setText("x**2+y*y+z*z-1");
        shownWarning = d->findChild<QLabel*>("warning")->text();
        for (const QLabel* label : d->findChildren<QLabel*>())
            if (label->text().contains('&'))
                labels.emplace_back(label->text().toStdString(), label->buddy() != nullptr);
        d->accept();
    });
    trigger(TDoNothingWindow::CM_EDIT_IMPLICIT);
    EXPECT_EQ(shownWarning.toStdString(),
              "F(x,y,z): character 2: ** is no power here (x**2 is x*0*2): write x^2+y*y+z*z-1");
    EXPECT_NE(surface().triangleMesh(), nullptr) << "accepted";
    EXPECT_EQ(labels.size(), 5u);
    for (const auto& [text, hasBuddy] : labels)
        EXPECT_TRUE(hasBuddy) << text << " shows its ampersand";
}

}  // namespace
