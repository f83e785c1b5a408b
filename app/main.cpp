// Velmora: the window program.
#include "FileIO.h"
#include "TsimpleApp.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Answered before any display is opened, so that they work without one.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs("usage: velmora [SURFACE.vlm]\n"
                       "  opens the window, on the surface of SURFACE.vlm when one is named\n"
                       "  --help, --version\n"
                       "pictures, animations and meshes without a display: velmora-render --help\n",
                       stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("velmora 1.05\n", stdout);
            return 0;
        }
    }
    failWritesBeyondTheFileSizeLimit();
    TsimpleApp application(argc, argv);
    return application.Run();
}
