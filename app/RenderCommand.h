// velmora-render: draws a surface into a picture file without any display, exactly as the
// window would show it for the same settings and client size.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Exit statuses: 0 success, 1 the surface file or the output could not be used, 2 bad options.
int runRenderCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
