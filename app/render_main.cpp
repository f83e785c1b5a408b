// velmora-render: the headless renderer.
#include "FileIO.h"
#include "RenderCommand.h"

#include <iostream>

int main(int argc, char** argv)
{
    failWritesBeyondTheFileSizeLimit();
    return runRenderCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
