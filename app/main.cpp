// Velmora: the window program.
#include "FileIO.h"
#include "TsimpleApp.h"

int main(int argc, char** argv)
{
    failWritesBeyondTheFileSizeLimit();
    TsimpleApp application(argc, argv);
    return application.Run();
}
