// velmora-render: the headless renderer.
#include "FileIO.h"
#include "Messages.h"
#include "RenderCommand.h"

#include <cstdlib>
#include <iostream>
#include <new>

int main(int argc, char** argv)
{
    // With too little memory to run at all (ulimit -v) not even an exception could be made:
    // the same stop as for any other shortage, before anything else.
    void* headroom = std::malloc(1 << 20);
    if (headroom == nullptr)
        memoryFullStop("ERREUR");
    std::free(headroom);
    failWritesBeyondTheFileSizeLimit();
    try {
        return runRenderCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        memoryFullStop("ERREUR");
    }
}
