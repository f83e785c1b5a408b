// Under a comma-decimal locale (Qt sets the user's at start) every file the window writes holds
// the same bytes as under the C locale, and reads back.
#include "TempDir.h"
#include "WindowFixture.h"

#include <clocale>

namespace {

// Sets a locale for the life of the object, and the one before back afterwards.
class LocaleScope {
public:
    explicit LocaleScope(const char* name) : previous(std::setlocale(LC_ALL, nullptr)) { ok = std::setlocale(LC_ALL, name); }
    ~LocaleScope() { std::setlocale(LC_ALL, previous.c_str()); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
    bool ok = false;

private:
    std::string previous;
};

TEST_F(WindowFixture, EveryFileIsWrittenAndReadInTheCLocaleWhateverTheUsersIs)
{
    TempDir dir;
    trigger(TDoNothingWindow::CM_HIDDEN_EXACT);
    surface().setExpressions("u*sin(v)*1.5", "u*cos(v)", "-7.25*sin(u+0.0001)/(u+0.0001)");
    window->requestRender();
    settle();
    struct Written {
        int command;
        const char* name;
    };
    const Written files[] = {{TDoNothingWindow::CM_SAVE_BITMAP, "shot.svg"},
                             {TDoNothingWindow::CM_SAVE_BITMAP, "shot.png"},
                             {TDoNothingWindow::CM_SAVE_BITMAP, "shot.bmp"},
                             {TDoNothingWindow::CM_SAVE_SURFACE, "surface.vlm"},
                             {TDoNothingWindow::CM_EXPORT_MESH, "mesh.obj"}};
    const auto writeAll = [&](const std::string& prefix) {
        for (const Written& file : files) {
            dialogs->files.push_back(QString::fromStdString(dir.path(prefix + file.name)));
            trigger(file.command);
        }
    };
    writeAll("c-");
    {
        const LocaleScope german("de_DE.UTF-8");
        ASSERT_TRUE(german.ok) << "the test locale was not generated";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        writeAll("de-");
        // Read back under that locale: the same surface.
        surface().setExpressions("v", "v", "v");
        dialogs->files.push_back(QString::fromStdString(dir.path("de-surface.vlm")));
        trigger(TDoNothingWindow::CM_LOAD_SURFACE);
        EXPECT_EQ(surface().exprX->print(), "u*sin(v)*1.5");
        EXPECT_EQ(surface().exprZ->print(), "-7.25*sin(u+0.0001)/(u+0.0001)");
    }
    for (const auto& shown : messages.shown)
        EXPECT_NE(shown.caption, "File Error") << shown.text;
    for (const Written& file : files)
        EXPECT_EQ(TempDir::read(dir.path(std::string("de-") + file.name)),
                  TempDir::read(dir.path(std::string("c-") + file.name)))
            << file.name;
    EXPECT_NE(TempDir::read(dir.path("de-shot.svg")).find("translate(-0.0078125 -0.00390625)"), std::string::npos);
}

}  // namespace
