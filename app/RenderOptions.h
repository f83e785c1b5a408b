// velmora-render's command line, read into what to do: the surface's source, the settings
// given (their names, values and ranges from the table of settings), the outputs. What the
// outputs' names ask for and what goes together is the planner's, as for every front.
#pragma once

#include "Planner.h"
#include "Refusal.h"

#include <string>
#include <vector>

struct RenderJob {
    Ask ask;
    bool listGallery = false;  // list the gallery's entries instead
};

// A command line that asks for nothing sound.
struct BadOption {
    Refusal refusal;
};

enum class RenderAction { run, help, version };

// --help or --version anywhere answer at once; anything else is read in full.
RenderAction renderActionOf(const std::vector<std::string>& arguments);
// Throws BadOption.
RenderJob readRenderOptions(const std::vector<std::string>& arguments);
// The usage that --help prints, with the defaults and ranges of the settings.
std::string renderUsage();
