// velmora-render run in the test's own process: its status and what it printed.
#pragma once

#include "RenderCommand.h"

#include <sstream>
#include <string>
#include <vector>

struct RenderRun {
    int status;
    std::string out, err;
};

inline RenderRun runRender(const std::vector<std::string>& arguments)
{
    std::ostringstream out, err;
    const int status = runRenderCommand(arguments, out, err);
    return {status, out.str(), err.str()};
}
