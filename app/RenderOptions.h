// velmora-render's command line, read into what to do: the surface file, the view settings and
// the outputs, each output's kind decided once from its name.
#pragma once

#include "DSurfaceImplicit.h"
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
    // The appearance options given, as settings (key, value) in their order: they override
    // those of the surface file.
    std::vector<std::pair<std::string, std::string>> appearanceSettings;
    std::optional<MeshRequest> mesh;
    std::optional<int> threads;
    bool time = false;  // print each stage of the picture
    // An implicit surface given on the command line (--implicit), and a box and cells for it
    // or for a .vli file's.
    std::optional<std::string> implicitF;
    std::optional<ImplicitBox> box;
    std::optional<int> cells;
    // Which view settings the options gave: a surface file's notes set the others.
    bool gridGiven = false, anglesGiven = false, surfaceColorGiven = false;
    // --gallery NAME: the gallery's entry instead of a file; --list-gallery: list the entries.
    std::string galleryEntry;
    bool listGallery = false;
};

// A command line that asks for nothing sound; message is one line, without the program's name.
struct BadOption {
    std::string message;
};

enum class RenderAction { run, help, version };

// Why an SVG or PDF drawing (kind) cannot be made with appearance, in velmora-render's words;
// none when it can.
std::optional<std::string> drawingOptionRefusal(PictureKind kind, const Appearance& appearance, bool implicitSurface);
// Once the surface file's settings and the options are joined into appearance (prepareView): a
// drawing that cannot be made with it.
std::optional<std::string> appearanceProblem(const RenderJob& job, const Appearance& appearance, bool implicitSurface);

// --help or --version anywhere answer at once; anything else is read in full.
RenderAction renderActionOf(const std::vector<std::string>& arguments);
// Throws BadOption.
RenderJob readRenderOptions(const std::vector<std::string>& arguments);
// The usage that --help prints, with the defaults and ranges of the settings.
std::string renderUsage();
