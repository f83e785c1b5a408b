// Velmora: the window program.
#include "TsimpleApp.h"

int main(int argc, char** argv)
{
    TsimpleApp application(argc, argv);
    return application.Run();
}
