// Velmora: the window program.
#include "FileIO.h"
#include "Messages.h"
#include "TsimpleApp.h"
#include "WindowArguments.h"

#include <QtGlobal>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

const char kUsage[] = "usage: velmora [SURFACE.vlm]\n"
                      "       velmora -- FILE        (a file whose name begins with -)\n"
                      "  opens the window, on the surface of SURFACE.vlm when one is named\n"
                      "  --help, --version\n"
                      "pictures, animations and meshes without a display: velmora-render --help\n";
const char kNoDisplay[] = "velmora: no display: set DISPLAY, or draw with velmora-render\n";

// Qt's messages while it connects to the display: held back, so that a display it cannot reach
// ends in one line instead of its list of plugins and an abort.
std::vector<std::string> heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back(text.toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before any display is opened, so that they work without one.
    const WindowArguments arguments = readWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (arguments.action) {
    case WindowArguments::help:
        std::fputs(kUsage, stdout);
        return 0;
    case WindowArguments::version:
        std::fputs("velmora 1.05\n", stdout);
        return 0;
    case WindowArguments::usageError:
        std::fprintf(stderr, "velmora: %s (see --help)\n", arguments.problem.c_str());
        return 2;
    case WindowArguments::openWindow:
        break;
    }
    if (!displayNamed(arguments.platform)) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    failWritesBeyondTheFileSizeLimit();
    try {
        qInstallMessageHandler(holdMessage);
        TsimpleApp application(argc, argv);
        qInstallMessageHandler(nullptr);
        for (const std::string& message : heldMessages)
            std::fprintf(stderr, "%s\n", message.c_str());
        return application.Run(arguments.surfaceFile);
    } catch (const std::bad_alloc&) {
        memoryFullStop("ERREUR");
    }
}
