#include "RenderOptions.h"

#include "ExpressionDiagnosis.h"
#include "FaceDrawing.h"
#include "FrameSeries.h"
#include "NumberText.h"
#include "ViewOptions.h"

#include <cmath>

namespace {

long wholeNumber(const std::string& option, const std::string& text, const IntRange& range)
{
    const std::optional<long> value = wholeNumberIn(text, range);
    if (!value)
        throw BadOption{range.problem(text, option.c_str())};
    return *value;
}

ImplicitBox boxOf(const std::string& text)
{
    const std::optional<ImplicitBox> box = implicitBoxOf(text);
    if (!box)
        throw BadOption{"--box wants X0,X1,Y0,Y1,Z0,Z1, six numbers with each end above its start, not '" + text +
                        "'"};
    return *box;
}

// What the name of the output asks for, once the options are all read.
void decideOutputs(RenderJob& job, const std::string& output, bool animated, std::optional<int> frameDelay,
                   const std::string& preview)
{
    const bool gif = hasExtension(output, ".gif"), svg = hasExtension(output, ".svg"),
               pdf = hasExtension(output, ".pdf"), drawing = svg || pdf;
    const char* const drawingName = svg ? "an SVG drawing" : "a PDF document";
    const std::optional<PictureFormat> format = pictureFormatOf(output);
    if (output.empty() && !job.mesh)
        throw BadOption{"no output: give -o OUT.bmp, -o OUT.png or --mesh OUT.obj"};
    const std::optional<AnimationKind> animationKind = animationKindOf(output);
    const bool oneFile = animationKind && *animationKind != AnimationKind::pngFrames &&
                         *animationKind != AnimationKind::bitmapFrames;
    if (animated) {
        if (output.empty())
            throw BadOption{"an animation needs -o OUT.gif, OUT.mp4, OUT.webm, OUT.webp or OUT%02d.png"};
        if (!oneFile && !format)
            throw BadOption{"an animation goes to a .gif, .mp4, .webm or .webp file or to numbered .png or .bmp "
                            "files, not '" +
                            output + "'"};
        if (!oneFile && !FrameSeries::of(output))
            throw BadOption{"the numbered name wants one %d (or %0Nd) in the file's name, not '" + output + "'"};
        if (!preview.empty())
            throw BadOption{"--preview draws no animation"};
        if (job.time)
            throw BadOption{"--time times the stages of a picture, not of an animation"};
        if (frameDelay && !oneFile)
            throw BadOption{"--frame-delay is an animation file's: numbered files have no delay"};
        if (gif && job.animation.antialias > 1)
            throw BadOption{"--antialias needs a .png output: a GIF's palette cannot hold the mixed colours"};
        job.output = RenderJob::Output::animation;
        job.animation.path = output;
        job.animation.kind = *animationKind;
        job.animation.delayMilliseconds = frameDelay.value_or(50);
        job.animation.appearance = job.settings.appearance;
    } else if (!output.empty()) {
        if (frameDelay)
            throw BadOption{"--frame-delay needs --turn or --morph"};
        if (oneFile)
            throw BadOption{"a ." + output.substr(output.find_last_of('.') + 1) + " output needs --turn or --morph"};
        if (drawing) {
            const PictureKind kind = svg ? PictureKind::drawing : PictureKind::document;
            if (const std::optional<std::string> refusal = drawingOptionRefusal(kind, job.settings.appearance, false))
                throw BadOption{*refusal};
            if (!preview.empty() || job.picture.antialias > 1)
                throw BadOption{std::string(drawingName) + " is of the full picture, without --preview or --antialias"};
            if (job.time)
                throw BadOption{std::string("--time times the stages of a picture, not of ") + drawingName};
        } else if (!format) {
            throw BadOption{"the output must end in .bmp, .png, .svg or .pdf, not '" + output + "'"};
        } else if (job.picture.antialias > 1 && format == PictureFormat::bitmap) {
            throw BadOption{"--antialias needs a .png output: an 8-bit bitmap cannot hold the mixed colours"};
        }
        job.output = RenderJob::Output::picture;
        job.picture.path = output;
        job.picture.kind = svg ? PictureKind::drawing
                           : pdf ? PictureKind::document
                           : format == PictureFormat::png ? PictureKind::png : PictureKind::bitmap;
        job.picture.appearance = job.settings.appearance;
        if (!preview.empty())
            job.picture.preview = preview == "wire";
    } else {
        if (frameDelay)
            throw BadOption{"--frame-delay needs --turn or --morph"};
        if (job.time)
            throw BadOption{"--time times the stages of a picture: give -o OUT.png"};
    }
}

}  // namespace

std::optional<std::string> drawingOptionRefusal(PictureKind kind, const Appearance& appearance, bool implicitSurface)
{
    const std::optional<VectorDrawingProblem> problem = vectorDrawingProblem(appearance, implicitSurface);
    if (!problem)
        return std::nullopt;
    const std::string file = kind == PictureKind::drawing ? "an SVG drawing" : "a PDF document";
    switch (*problem) {
    case VectorDrawingProblem::smoothShading:
        return file + " is a list of flat faces and cannot show smooth shading: use --shading flat";
    case VectorDrawingProblem::meshLinesExact:
        return file + " of the exact hidden surfaces cannot show mesh lines: use --mesh-lines 0 or --hidden painter";
    case VectorDrawingProblem::meshLinesImplicit:
        return file + " of an implicit surface cannot show mesh lines: use --mesh-lines 0";
    }
    return std::nullopt;
}

std::optional<std::string> appearanceProblem(const RenderJob& job, const Appearance& appearance, bool implicitSurface)
{
    if (job.output == RenderJob::Output::picture && isVectorKind(job.picture.kind))
        return drawingOptionRefusal(job.picture.kind, appearance, implicitSurface);
    return std::nullopt;
}

RenderAction renderActionOf(const std::vector<std::string>& arguments)
{
    for (const std::string& a : arguments) {
        if (a == "--help")
            return RenderAction::help;
        if (a == "--version")
            return RenderAction::version;
    }
    return RenderAction::run;
}

RenderJob readRenderOptions(const std::vector<std::string>& arguments)
{
    RenderJob job;
    ViewSettings& settings = job.settings;
    std::string output, preview;
    std::optional<int> turnAxis, frameDelay;
    int width = 640, height = 480, antialias = 1;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw BadOption{a + " wants a value"};
            return arguments[++i];
        };
        if (a == "-o") {
            output = value();
        } else if (a == "--mesh") {
            const std::string& mesh = value();
            if (!hasExtension(mesh, ".obj") && !hasExtension(mesh, ".stl"))
                throw BadOption{"the mesh must end in .obj or .stl, not '" + mesh + "'"};
            job.mesh = MeshRequest{mesh, hasExtension(mesh, ".stl") ? MeshKind::stl : MeshKind::obj};
        } else if (a == "--size") {
            const std::string text = value();
            const std::size_t x = text.find('x');
            if (x == std::string::npos)
                throw BadOption{"--size wants WIDTHxHEIGHT, not '" + text + "'"};
            width = static_cast<int>(wholeNumber(a, text.substr(0, x), pictureSideRange));
            height = static_cast<int>(wholeNumber(a, text.substr(x + 1), pictureSideRange));
        } else if (a == "--implicit") {
            job.implicitF = value();
            const ExpressionDiagnosis why = diagnoseExpression(*job.implicitF, ExpressionVariables::xyz);
            if (why.position < job.implicitF->size() || job.implicitF->empty())
                throw BadOption{"--implicit: F cannot be evaluated" +
                                (job.implicitF->empty() ? std::string(": it is empty")
                                                        : " at character " + formatInt(static_cast<long>(why.position) + 1) +
                                                              ": " + why.reason)};
        } else if (a == "--box") {
            job.box = boxOf(value());
        } else if (a == "--cells") {
            job.cells = static_cast<int>(wholeNumber(a, value(), cellsRange));
        } else if (a == "--gallery") {
            job.galleryEntry = value();
            if (job.galleryEntry.empty())
                throw BadOption{"--gallery wants the name of an entry (--list-gallery lists them)"};
        } else if (a == "--list-gallery") {
            job.listGallery = true;
        } else if (a == "--preview") {
            preview = value();
            if (preview != "wire" && preview != "full")
                throw BadOption{"--preview wants wire or full, not '" + preview + "'"};
            settings.previewWire = preview == "wire";
        } else if (a.rfind("--", 0) == 0 && isViewOption(a.substr(2))) {
            const std::string key = a.substr(2), setting = value();
            if (const std::optional<std::string> problem = applyViewOption(key, setting, settings, "--"))
                throw BadOption{*problem};
            job.gridGiven = job.gridGiven || key == "grid";
            job.anglesGiven = job.anglesGiven || key == "angles";
            job.surfaceColorGiven = job.surfaceColorGiven || key == "surface-color";
            if (isAppearanceOption(key))
                job.appearanceSettings.emplace_back(key, setting);
        } else if (a == "--antialias") {
            antialias = static_cast<int>(wholeNumber(a, value(), antialiasRange));
        } else if (a == "--turn") {
            const std::string axis = value();
            if (axis != "x" && axis != "y" && axis != "z")
                throw BadOption{"--turn wants x, y or z, not '" + axis + "'"};
            turnAxis = axis[0] - 'x';
        } else if (a == "--morph") {
            job.morphDestination = value();
            if (job.morphDestination.empty())
                throw BadOption{"--morph wants a surface file"};
        } else if (a == "--frame-delay") {
            frameDelay = static_cast<int>(wholeNumber(a, value(), frameDelayRange));
        } else if (a == "--threads") {
            job.threads = static_cast<int>(wholeNumber(a, value(), IntRange{"threads", 1, 1024}));
        } else if (a == "--time") {
            job.time = true;
        } else if (a.empty()) {
            throw BadOption{"an empty argument names no surface file"};
        } else if (a[0] == '-') {
            throw BadOption{"unknown option " + a};
        } else if (job.surfaceFile.empty()) {
            job.surfaceFile = a;
        } else {
            throw BadOption{"only one surface file, not '" + job.surfaceFile + "' and '" + a + "'"};
        }
    }
    if (turnAxis && !job.morphDestination.empty())
        throw BadOption{"--turn and --morph: one animation at a time"};
    const int sources = (job.surfaceFile.empty() ? 0 : 1) + (job.implicitF ? 1 : 0) + (job.galleryEntry.empty() ? 0 : 1);
    if (sources > 1)
        throw BadOption{"one surface at a time: a surface file, --implicit or --gallery"};
    if (job.implicitF && (job.gridGiven || settings.previewGrid))
        throw BadOption{"--grid and --preview-grid are a parametric surface's: an implicit surface has --cells"};
    if (job.listGallery) {
        if (sources > 0 || !output.empty() || job.mesh)
            throw BadOption{"--list-gallery lists the gallery and draws nothing"};
        return job;
    }
    if (const std::optional<std::string> problem = settings.problem())
        throw BadOption{"--" + *problem};
    job.picture.width = job.animation.width = width;
    job.picture.height = job.animation.height = height;
    job.picture.antialias = job.animation.antialias = antialias;
    job.animation.turnAxis = turnAxis.value_or(0);
    decideOutputs(job, output, turnAxis || !job.morphDestination.empty(), frameDelay, preview);
    return job;
}

std::string renderUsage()
{
    const ViewSettings d;
    const auto range = [](const IntRange& r) { return formatInt(r.low) + ".." + formatInt(r.high); };
    const auto rgb = [](const Rgb& c) {
        return formatInt(c.red) + "," + formatInt(c.green) + "," + formatInt(c.blue);
    };
    return "usage: velmora-render [SURFACE.vlm] -o OUT.bmp|OUT.png|OUT.svg|OUT.pdf [options]\n"
           "       velmora-render [SURFACE.vlm] --turn x|y|z|--morph DEST.vlm\n"
           "                      -o OUT.gif|OUT.mp4|OUT.webm|OUT.webp|OUT%02d.png [options]\n"
           "       velmora-render [SURFACE.vlm] --mesh OUT.obj|OUT.stl [options]\n"
           "       velmora-render --implicit F [--box X0,X1,Y0,Y1,Z0,Z1] [--cells N] ... (or SURFACE.vli)\n"
           "       velmora-render --gallery NAME ...  |  --list-gallery\n"
           "  --implicit F          the implicit surface F(x,y,z) = 0, in the language with x, y and z\n"
           "  --box X0,X1,Y0,Y1,Z0,Z1  the box it is cut from (default -2,2,-2,2,-2,2)\n"
           "  --cells N             cells a side it is sampled on (default " +
           formatInt(defaultCells) + ", at most " + formatInt(cellsRange.high) +
           ")\n"
           "  --gallery NAME        the gallery's surface of that name, in its view; --list-gallery\n"
           "                        lists the names\n"
           "  --mesh FILE           write the surface as a mesh (Wavefront OBJ or binary STL), points\n"
           "                        that coincide joined\n"
           "  --size WxH            client size in pixels (default 640x480, at most " +
           formatInt(pictureSideRange.high) +
           " each)\n"
           "  --grid N              grid cells along u and v (default " +
           formatInt(d.grid) + ", at most " + formatInt(gridRange.high) +
           ")\n"
           "  --angles X,Y,Z        view angles in degrees (default: the surface's)\n"
           "  --eye D               eye distance (default " +
           formatInt(d.eye) +
           ")\n"
           "  --light X,Y,Z         light position, " +
           range(lightRange) + " each (default " + formatInt(d.lightX) + "," + formatInt(d.lightY) + "," +
           formatInt(d.lightZ) +
           ")\n"
           "  --ambient A           ambient light, " +
           range(ambientRange) + " (default " + formatInt(d.ambient) +
           ")\n"
           "  --rate R              reflexion rate, " +
           range(rateRange) + " (default " + formatInt(d.rate) +
           ")\n"
           "  --power P             reflexion power, " +
           range(powerRange) + " (default " + formatInt(d.power) +
           ")\n"
           "  --surface-color R,G,B (default " +
           rgb(d.surfaceColor) +
           ")\n"
           "  --background R,G,B    (default " +
           rgb(d.background) +
           ")\n"
           "  --preview wire|full   draw the preview picture instead of the full one\n"
           "  --preview-grid N      preview cells (default " +
           formatInt(d.previewCells()) + ", from " + formatInt(previewGridRange.low) +
           " to the grid)\n"
           "  --hidden painter|exact  hidden surfaces by the painter's order (default) or exactly, by\n"
           "                        the depth at each pixel\n"
           "  --shading flat|smooth one shade a face (default) or the light at every pixel\n"
           "  --color-by height|u|v colour each point by a colour map of its z, u or v\n"
           "  --color-map NAME      viridis (default), cividis, magma, inferno, plasma, turbo, grey\n"
           "  --color-range LO,HI   the values the map spans (default: the surface's own range)\n"
           "  --back-color R,G,B    the colour of the faces' other side (default: the same)\n"
           "  --mesh-lines N        every N-th grid line along u and v drawn (default 0: none)\n"
           "  --mesh-color R,G,B    their colour (default 0,0,0)\n"
           "                        a surface file's settings lines set these too; options override\n"
           "  --antialias N         smooth edges: draw N times larger (" +
           range(antialiasRange) +
           ", default 1) and average\n"
           "                        each N x N block; PNG, video and WebP only\n"
           "  --turn x|y|z          the 36 frames of a full turn about that angle, as Animate draws them\n"
           "  --morph DEST.vlm      the 36 frames of the Transform into the surface of DEST.vlm\n"
           "                        animations go to one looping .gif, an .mp4 (H.264) or .webm (VP9)\n"
           "                        video (even sizes), a lossless looping .webp, or 36 numbered .png\n"
           "                        or .bmp files, all written or none: the number, from 0, goes where\n"
           "                        the file's own name holds %d (or %Nd, %0Nd: N wide, blanks or\n"
           "                        zeros), else before the extension as %02d; every other % is a\n"
           "                        character like any other, and so is every % in any other output's\n"
           "                        name\n"

           "  --frame-delay MS      time each frame shows, " +
           range(frameDelayRange) +
           " ms (default 50: 20 frames a second); GIF\n"
           "                        counts hundredths of a second, so it is rounded to the nearest 10 ms\n"
           "  --threads N           threads to draw with (default: all cores; 1 draws on one); the\n"
           "                        pictures are the same for any number\n"
           "  --time                print the time of each stage of a picture\n"
           "  --help, --version\n";
}
