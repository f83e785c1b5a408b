// velmora-render: the headless renderer.
#include "FileIO.h"
#include "Messages.h"
#include "RenderCommand.h"

#include <cstdlib>
#include <iostream>
#include <malloc.h>
#include <new>

int main(int argc, char** argv)
{
    // With too little memory to run at all (ulimit -v) not even an exception could be made:
    // the same stop as for any other shortage, before anything else.
    void* headroom = std::malloc(1 << 20);
    if (headroom == nullptr)
        memoryFullStop("ERREUR");
    std::free(headroom);
    // A picture takes and frees blocks of many MiB stage after stage: kept in the heap rather
    // than given back to the system, a freed block's pages are there, already mapped, for the
    // next one.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    failWritesBeyondTheFileSizeLimit();
    try {
        return runRenderCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        memoryFullStop("ERREUR");
    }
}
