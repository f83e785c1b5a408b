// velmora-render's command line, read into what to do: the surface file, the view settings and
// the outputs, each output's kind decided once from its name.
#pragma once

#include "ExportRequests.h"
#include "ViewSettings.h"

#include <optional>
#include <string>
#include <vector>

struct RenderJob {
    enum class Output { none, picture, animation };

    std::string surfaceFile;  // empty: the default surface
    ViewSettings settings;
    Output output = Output::none;
    PictureRequest picture;      // when output is a picture (or a drawing)
    AnimationRequest animation;  // when output is an animation
    std::string morphDestination;  // the Transform's destination file, for an animation
    std::optional<MeshRequest> mesh;
    std::optional<int> threads;
    bool time = false;  // print each stage of the picture
};

// A command line that asks for nothing sound; message is one line, without the program's name.
struct BadOption {
    std::string message;
};

enum class RenderAction { run, help, version };

// --help or --version anywhere answer at once; anything else is read in full.
RenderAction renderActionOf(const std::vector<std::string>& arguments);
// Throws BadOption.
RenderJob readRenderOptions(const std::vector<std::string>& arguments);
// The usage that --help prints, with the defaults and ranges of the settings.
std::string renderUsage();
