/*
 * Reads the window program's arguments in one pass and tells whether a display can be expected.
 * readWindowArguments picks out the surface file and the -platform value, and steps over options
 * that QApplication reads for itself. displayNamed takes such a platform value and weighs it
 * against the environment variables, without opening a connection.
 */
#include "WindowArguments.h"

#include <cstdlib>
#include <set>

namespace {

// Qt's own options, read by QApplication: those that take a value, and those that do not.
const std::set<std::string> kQtOptionsWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle", "-style", "-stylesheet", "-session", "-display", "-geometry", "-name", "-title",
    "-visual", "-ncols"};
const std::set<std::string> kQtFlags = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync", "-cmap"};

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

WindowArguments readWindowArguments(const std::vector<std::string>& arguments)
{
    WindowArguments read;
    const auto refuse = [&read](const std::string& problem) {
        read.action = WindowArguments::usageError;
        read.problem = problem;
        return read;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A lone - is taken as a file's name, and so is anything after --, a second -- included.
        const bool option = !optionsEnded && a.size() > 1 && a[0] == '-';
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (option && a == "--help") {
            read.action = WindowArguments::help;
            return read;
        } else if (option && a == "--version") {
            read.action = WindowArguments::version;
            return read;
        } else if (option && kQtOptionsWithValue.count(a) != 0) {
            if (i + 1 >= arguments.size())
                return refuse(a + " wants a value");
            // Kept for displayNamed; Qt reads the value itself. If the option is repeated, the
            // last value stays.
            if (a == "-platform")
                read.platform = arguments[i + 1];
            // Steps over the value, which would otherwise be taken for the surface file.
            ++i;
        } else if (option && (kQtFlags.count(a) != 0 || startsWith(a, "-qmljsdebugger="))) {
        } else if (option) {
            return refuse("unknown option " + a);
        } else if (!read.surfaceFile.empty()) {
            return refuse("only one surface file, not '" + read.surfaceFile + "' and '" + a + "'");
        } else if (a.empty()) {
            return refuse("an empty argument names no surface file");
        } else {
            read.surfaceFile = a;
        }
    }
    return read;
}

bool displayNamed(const std::string& platformArgument)
{
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    std::string platform = platformArgument;
    // The argument goes before the environment variable.
    if (platform.empty() && named("QT_QPA_PLATFORM"))
        platform = std::getenv("QT_QPA_PLATFORM");
    // Keeps the first platform of a list and drops its parameters: wayland;xcb gives wayland.
    // Without a separator the whole text remains.
    const std::string first = platform.substr(0, platform.find_first_of(":;"));
    if (first.empty())
        return named("DISPLAY") || named("WAYLAND_DISPLAY");
    if (startsWith(first, "xcb"))
        return named("DISPLAY");
    // Compared by prefix, so wayland-egl counts as wayland.
    if (startsWith(first, "wayland"))
        return named("WAYLAND_DISPLAY");
    return true;  // offscreen, vnc, eglfs, ...: Qt finds out
}
