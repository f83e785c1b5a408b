// Velmora: the window program.
#include "FileIO.h"
#include "Messages.h"
#include "TsimpleApp.h"
#include "Version.h"
#include "WindowArguments.h"

#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// What a --help or --version prints; 1 and a line on standard error when it could not be
// written (standard output on a full disk, /dev/full).
int answered(const char* text)
{
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "velmora: cannot write the answer: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before any display is opened, so that they work without one.
    const WindowArguments arguments = readWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (arguments.action) {
    case WindowArguments::help:
        return answered(kUsage);
    case WindowArguments::version:
        return answered((std::string("velmora ") + velmoraVersion + "\n").c_str());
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
