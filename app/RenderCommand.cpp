#include "RenderCommand.h"

#include "Animation.h"
#include "AnimationExport.h"
#include "Antialias.h"
#include "BitmapFile.h"
#include "CheckedMath.h"
#include "DSurfaceMorph.h"
#include "DSurfaceParam.h"
#include "FrameSeries.h"
#include "DrawingSurface.h"
#include "FileIO.h"
#include "MeshFile.h"
#include "Messages.h"
#include "NumberText.h"
#include "Parallel.h"
#include "PictureFile.h"
#include "PreviewRenderer.h"
#include "ShadePalette.h"
#include "SurfaceRenderer.h"
#include "SvgFile.h"
#include "ViewSettings.h"
#include "Windows1252.h"

#include <chrono>
#include <memory>
#include <new>
#include <cstdio>
#include <optional>
#include <ostream>

namespace {

constexpr int kMaxPictureSide = 16384;

const char kUsage[] =
    "usage: velmora-render [SURFACE.vlm] -o OUT.bmp|OUT.png|OUT.svg [options]\n"
    "       velmora-render [SURFACE.vlm] --turn x|y|z|--morph DEST.vlm -o OUT.gif|OUT%02d.png [options]\n"
    "       velmora-render [SURFACE.vlm] --mesh OUT.obj|OUT.stl [options]\n"
    "  --mesh FILE           write the surface on its grid as a mesh (Wavefront OBJ or binary STL)\n"
    "  --size WxH            client size in pixels (default 640x480)\n"
    "  --grid N              grid cells along u and v (default 32, at most 4096)\n"
    "  --angles X,Y,Z        view angles in degrees (default: the surface's)\n"
    "  --eye D               eye distance (default 40)\n"
    "  --light X,Y,Z         light position, -100..100 each (default -50,-50,100)\n"
    "  --ambient A           ambient light, 0..255 (default 25)\n"
    "  --rate R              reflexion rate, 0..255 (default 255)\n"
    "  --power P             reflexion power, 0..128 (default 32)\n"
    "  --surface-color R,G,B (default 64,210,127)\n"
    "  --background R,G,B    (default 61,39,72)\n"
    "  --preview wire|full   draw the preview picture instead of the full one\n"
    "  --preview-grid N      preview cells (default 8, at most the grid)\n"
    "  --hidden painter|exact  hidden surfaces by the painter's order (default) or exactly, by\n"
    "                        the depth at each pixel\n"
    "  --antialias N         smooth edges: draw N times larger (1..4, default 1) and average\n"
    "                        each N x N block; PNG only\n"
    "  --turn x|y|z          the 36 frames of a full turn about that angle, as Animate draws them\n"
    "  --morph DEST.vlm      the 36 frames of the Transform into the surface of DEST.vlm\n"
    "                        animations go to one looping .gif, or to 36 numbered .png or .bmp\n"
    "                        files, all written or none: the number, from 0, goes where the\n"
    "                        file's own name holds %d (or %Nd, %0Nd: N wide, blanks or zeros),\n"
    "                        else before the extension as %02d; every other % is a character\n"
    "                        like any other, and so is every % in any other output's name\n"
    "  --frame-delay MS      time each GIF frame shows, 10..10000 ms (default 50); GIF counts\n"
    "                        hundredths of a second, so it is rounded to the nearest 10 ms\n"
    "  --threads N           threads to draw with (default: all cores; 1 draws on one); the\n"
    "                        pictures are the same for any number\n"
    "  --time                print the time of each stage of a picture\n"
    "  --help, --version\n";

struct Options {
    std::string surfaceFile;
    std::string output;
    std::string mesh;
    int width = 640, height = 480;
    int grid = 32;
    std::optional<std::vector<double>> angles;
    int eye = 40;
    std::vector<long> light{-50, -50, 100};
    int ambient = 25, rate = 255, power = 32;
    std::vector<long> surfaceColor{64, 210, 127};
    std::vector<long> background{61, 39, 72};
    std::string preview;
    std::optional<int> previewGrid;
    std::optional<int> threads;
    bool time = false;
    HiddenSurfaces hidden = HiddenSurfaces::painter;
    int antialias = 1;
    std::optional<int> turnAxis;  // 0 x, 1 y, 2 z
    std::string morphDestination;
    std::optional<int> frameDelay;  // milliseconds
};

bool animated(const Options& o)
{
    return o.turnAxis || !o.morphDestination.empty();
}

struct BadOption {
    std::string message;
};

bool readWholeLong(const std::string& text, long* value)
{
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size() || text.size() > 12)
        return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    *value = parseAtol(text);
    return true;
}

long integerIn(const std::string& option, const std::string& text, long low, long high)
{
    long value = 0;
    if (!readWholeLong(text, &value) || value < low || value > high)
        throw BadOption{option + " wants a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not '" + text + "'"};
    return value;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::vector<long> integersIn(const std::string& option, const std::string& text, long low, long high)
{
    const std::vector<std::string> parts = split(text, ',');
    if (parts.size() != 3)
        throw BadOption{option + " wants three numbers separated by commas, not '" + text + "'"};
    std::vector<long> values;
    for (const std::string& part : parts)
        values.push_back(integerIn(option, part, low, high));
    return values;
}

std::vector<double> degrees(const std::string& text)
{
    const std::vector<std::string> parts = split(text, ',');
    std::vector<double> values;
    for (const std::string& part : parts) {
        double value = 0.0;
        // Numbers are written without blanks, as every numeric option's are.
        if (parts.size() != 3 || part.empty() || part.find_first_of(" \t\n\v\f\r") != std::string::npos ||
            readDecimal(part, &value) != part.size() || value > 1e9 || value < -1e9)
            throw BadOption{"--angles wants three angles in degrees separated by commas, not '" + text + "'"};
        values.push_back(value);
    }
    return values;
}

Options parse(const std::vector<std::string>& arguments)
{
    Options o;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw BadOption{a + " wants a value"};
            return arguments[++i];
        };
        if (a == "-o") {
            o.output = value();
        } else if (a == "--mesh") {
            o.mesh = value();
        } else if (a == "--size") {
            const std::string text = value();
            const std::size_t x = text.find('x');
            if (x == std::string::npos)
                throw BadOption{"--size wants WIDTHxHEIGHT, not '" + text + "'"};
            o.width = static_cast<int>(integerIn("--size", text.substr(0, x), 1, kMaxPictureSide));
            o.height = static_cast<int>(integerIn("--size", text.substr(x + 1), 1, kMaxPictureSide));
        } else if (a == "--grid") {
            o.grid = static_cast<int>(integerIn(a, value(), 1, maxGridCells));
        } else if (a == "--angles") {
            o.angles = degrees(value());
        } else if (a == "--eye") {
            o.eye = static_cast<int>(integerIn(a, value(), -1000000, 1000000));
        } else if (a == "--light") {
            o.light = integersIn(a, value(), -100, 100);
        } else if (a == "--ambient") {
            o.ambient = static_cast<int>(integerIn(a, value(), 0, 255));
        } else if (a == "--rate") {
            o.rate = static_cast<int>(integerIn(a, value(), 0, 255));
        } else if (a == "--power") {
            o.power = static_cast<int>(integerIn(a, value(), 0, 128));
        } else if (a == "--surface-color") {
            o.surfaceColor = integersIn(a, value(), 0, 255);
        } else if (a == "--background") {
            o.background = integersIn(a, value(), 0, 255);
        } else if (a == "--preview") {
            o.preview = value();
            if (o.preview != "wire" && o.preview != "full")
                throw BadOption{"--preview wants wire or full, not '" + o.preview + "'"};
        } else if (a == "--preview-grid") {
            o.previewGrid = static_cast<int>(integerIn(a, value(), 1, maxGridCells));
        } else if (a == "--hidden") {
            const std::string mode = value();
            if (mode != "painter" && mode != "exact")
                throw BadOption{"--hidden wants painter or exact, not '" + mode + "'"};
            o.hidden = mode == "exact" ? HiddenSurfaces::exact : HiddenSurfaces::painter;
        } else if (a == "--antialias") {
            o.antialias = static_cast<int>(integerIn(a, value(), 1, 4));
        } else if (a == "--turn") {
            const std::string axis = value();
            if (axis != "x" && axis != "y" && axis != "z")
                throw BadOption{"--turn wants x, y or z, not '" + axis + "'"};
            o.turnAxis = axis[0] - 'x';
        } else if (a == "--morph") {
            o.morphDestination = value();
            if (o.morphDestination.empty())
                throw BadOption{"--morph wants a surface file"};
        } else if (a == "--frame-delay") {
            o.frameDelay = static_cast<int>(integerIn(a, value(), 10, 10000));
        } else if (a == "--threads") {
            o.threads = static_cast<int>(integerIn(a, value(), 1, 1024));
        } else if (a == "--time") {
            o.time = true;
        } else if (a.empty()) {
            throw BadOption{"an empty argument names no surface file"};
        } else if (a[0] == '-') {
            throw BadOption{"unknown option " + a};
        } else if (o.surfaceFile.empty()) {
            o.surfaceFile = a;
        } else {
            throw BadOption{"only one surface file, not '" + o.surfaceFile + "' and '" + a + "'"};
        }
    }
    if (o.output.empty() && o.mesh.empty())
        throw BadOption{"no output: give -o OUT.bmp, -o OUT.png or --mesh OUT.obj"};
    if (o.turnAxis && !o.morphDestination.empty())
        throw BadOption{"--turn and --morph: one animation at a time"};
    if (animated(o)) {
        if (o.output.empty())
            throw BadOption{"an animation needs -o OUT.gif or -o OUT%02d.png"};
        if (!hasExtension(o.output, ".gif") && !pictureFormatOf(o.output))
            throw BadOption{"an animation goes to a .gif or to numbered .png or .bmp files, not '" + o.output + "'"};
        if (!hasExtension(o.output, ".gif") && !FrameSeries::of(o.output))
            throw BadOption{"the numbered name wants one %d (or %0Nd) in the file's name, not '" + o.output + "'"};
        if (!o.preview.empty())
            throw BadOption{"--preview draws no animation"};
        if (o.time)
            throw BadOption{"--time times the stages of a picture, not of an animation"};
        if (o.frameDelay && !hasExtension(o.output, ".gif"))
            throw BadOption{"--frame-delay is a GIF's: numbered files have no delay"};
    } else if (o.frameDelay) {
        throw BadOption{"--frame-delay needs --turn or --morph"};
    }
    if (!o.output.empty() && hasExtension(o.output, ".gif")) {
        if (!animated(o))
            throw BadOption{"a .gif output needs --turn or --morph"};
        if (o.antialias > 1)
            throw BadOption{"--antialias needs a .png output: a GIF's palette cannot hold the mixed colours"};
    } else if (!o.output.empty() && hasExtension(o.output, ".svg")) {
        if (o.hidden == HiddenSurfaces::exact)
            throw BadOption{"an SVG drawing is a list of polygons and cannot show depth per pixel: use --hidden painter"};
        if (!o.preview.empty() || o.antialias > 1)
            throw BadOption{"an SVG drawing is of the full picture, without --preview or --antialias"};
        if (o.time)
            throw BadOption{"--time times the stages of a picture, not of an SVG drawing"};
    } else if (!o.output.empty() && !pictureFormatOf(o.output)) {
        throw BadOption{"the output must end in .bmp, .png or .svg, not '" + o.output + "'"};
    }
    if (o.time && o.output.empty())
        throw BadOption{"--time times the stages of a picture: give -o OUT.png"};
    if (!o.mesh.empty() && !hasExtension(o.mesh, ".obj") && !hasExtension(o.mesh, ".stl"))
        throw BadOption{"the mesh must end in .obj or .stl, not '" + o.mesh + "'"};
    if (o.antialias > 1 && !o.output.empty() && pictureFormatOf(o.output) == PictureFormat::bitmap)
        throw BadOption{"--antialias needs a .png output: an 8-bit bitmap cannot hold the mixed colours"};
    if (o.previewGrid && *o.previewGrid > o.grid)
        throw BadOption{"--preview-grid must be at most the grid (" + std::to_string(o.grid) + ")"};
    return o;
}

// The surface as the main window holds it after the same settings, for a picture scale times
// the client size in each direction.
void configure(DSurface& s, const Options& o, int scale)
{
    s.setViewSize(o.width * scale, o.height * scale);
    centreSquare(s, o.width * scale, o.height * scale);
    s.setPrecision(o.grid, o.grid);
    s.setPreviewGrid(o.previewGrid ? *o.previewGrid : std::min(8, o.grid));
    s.setPreviewStyle(o.preview != "full");
    if (o.angles) {
        s.setViewAngles(static_cast<float>((*o.angles)[0] * pi / 180), static_cast<float>((*o.angles)[1] * pi / 180),
                        static_cast<float>((*o.angles)[2] * pi / 180));
    }
    s.setEyeDistance(o.eye);
    // The light as the dialog's bars hold it: 0 to 200 for -100 to 100.
    s.setLight(lightFromDialog(static_cast<int>(o.light[0]) + 100, static_cast<int>(o.light[1]) + 100,
                               static_cast<int>(o.light[2]) + 100, o.ambient, o.rate, o.power));
    s.setSurfaceColor(static_cast<int>(o.surfaceColor[0]), static_cast<int>(o.surfaceColor[1]),
                      static_cast<int>(o.surfaceColor[2]));
    s.setBackgroundColor(static_cast<int>(o.background[0]), static_cast<int>(o.background[1]),
                         static_cast<int>(o.background[2]));
}

class StageClock {
public:
    explicit StageClock(std::ostream& stream, bool on) : out(stream), enabled(on) {}
    void lap(const char* stage)
    {
        const auto now = std::chrono::steady_clock::now();
        if (enabled) {
            char line[96];
            std::snprintf(line, sizeof line, "%-18s %10.3f ms\n", stage,
                          std::chrono::duration<double, std::milli>(now - last).count());
            out << line;
        }
        last = now;
    }

private:
    std::ostream& out;
    bool enabled;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

// One line: the warning's breaks and runs of blanks become single blanks.
std::string oneLine(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        const char d = c == '\n' ? ' ' : c;
        if (d == ' ' && (line.empty() || line.back() == ' '))
            continue;
        line += d;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Message boxes become lines on the error stream while the command runs.
class MessagesToStream {
public:
    explicit MessagesToStream(std::ostream& err)
        : previous(installMessageHandler([&err](const MessageRequest& request) {
              const std::string caption = oneLine(request.caption);
              const char* joint = !caption.empty() && caption.back() == ':' ? " " : ": ";
              err << windows1252ToUtf8(caption + joint + oneLine(request.text)) << "\n";
              return request.buttons == MessageButtons::yesNo ? MessageAnswer::no : MessageAnswer::ok;
          }))
    {
    }
    ~MessagesToStream() { installMessageHandler(previous); }
    MessagesToStream(const MessagesToStream&) = delete;
    MessagesToStream& operator=(const MessagesToStream&) = delete;

private:
    MessageHandler previous;
};

// Whether a file was written; when not, one line says which and why.
bool reported(const std::string& path, const FileOutcome& outcome, std::ostream& err)
{
    if (!outcome.ok())
        err << "velmora-render: cannot write " << path << ": " << outcome.reason << "\n";
    return outcome.ok();
}

void warnOfMathErrors(bool seen)
{
    if (seen)
        showMessage({mathWarningText, mathWarningCaption, MessageIcon::warning, MessageButtons::ok});
}

// The 36 frames of the turn or the morph, as the window's Animate menu draws them, into one
// GIF or a numbered series of pictures.
int renderAnimation(DSurfaceParam& source, const Options& options, std::ostream& err)
{
    const int scale = options.antialias;
    std::unique_ptr<DSurfaceMorph> morph;
    if (!options.morphDestination.empty()) {
        DSurfaceParam destination(1, 1);
        if (!destination.load(options.morphDestination.c_str()))
            return 1;
        morph = std::make_unique<DSurfaceMorph>(options.grid, options.grid);
        morph->copyFrom(source);
        morph->setDestination(destination);
    }
    DSurface& s = morph ? static_cast<DSurface&>(*morph) : source;
    configure(s, options, scale);
    AnimationExport request;
    request.setFrame = [&](int i) {
        if (morph)
            morph->setMorphFactor(morphFactorOf(i));
        else
            setTurnFrame(s, *options.turnAxis, i);
    };
    request.width = options.width;
    request.height = options.height;
    request.antialias = scale;
    request.hidden = options.hidden;
    request.output = options.output;
    request.delayMilliseconds = options.frameDelay.value_or(50);
    const AnimationOutcome outcome = exportAnimation(s, request);
    warnOfMathErrors(outcome.mathErrors);
    return reported(outcome.path, outcome.file, err) ? 0 : 1;
}

// The surface file, the mesh and the picture that the options ask for.
int render(const Options& options, std::ostream& out, std::ostream& err)
{
    DSurfaceParam surface(32, 32);
    if (!options.surfaceFile.empty() && !surface.load(options.surfaceFile.c_str()))
        return 1;
    configure(surface, options, 1);

    if (!options.mesh.empty()) {
        const GridMesh mesh = sampleGridMesh(surface);
        const std::string bytes = hasExtension(options.mesh, ".stl") ? encodeStl(mesh) : encodeObj(mesh);
        if (!reported(options.mesh, writeWholeFile(options.mesh, bytes), err))
            return 1;
        if (mesh.leftOut > 0)
            err << "velmora-render: " << mesh.leftOut << " of " << mesh.nu * mesh.nv
                << " faces were left out: some of their points could not be evaluated or are not finite\n";
        if (options.output.empty())
            return 0;
    }

    if (animated(options))
        return renderAnimation(surface, options, err);
    if (hasExtension(options.output, ".svg")) {
        surface.bringUpToDate();
        warnOfMathErrors(surface.mathErrorSeen != 0);
        return reported(options.output, writeWholeFile(options.output, encodeSvg(surface, options.width, options.height)),
                        err)
                   ? 0
                   : 1;
    }

    StageClock clock(out, options.time);
    const int scale = options.antialias;
    if (scale > 1)
        configure(surface, options, scale);
    const int width = options.width * scale, height = options.height * scale;
    DrawingSurface picture(width, height);
    if (!options.preview.empty()) {
        drawPreview(surface, picture, width, height, options.hidden);
        clock.lap("preview");
    } else {
        surface.fillVertices();
        clock.lap("fill");
        surface.rotateFaces();
        clock.lap("rotate and order");
        draw(surface, picture, width, height, options.hidden);
        clock.lap("paint");
    }
    if (scale > 1) {
        picture = averageBlocks(picture, scale, options.width, options.height);
        clock.lap("antialias");
    }
    warnOfMathErrors(surface.mathErrorSeen != 0);
    if (options.preview.empty() && !surface.anyFaceFinite())
        err << "velmora-render: no point of the surface could be drawn\n";

    const FileOutcome outcome = writePicture(options.output, *pictureFormatOf(options.output), picture,
                                             options.width, options.height, buildPalette(surface));
    if (!reported(options.output, outcome, err))
        return 1;
    clock.lap("write");
    return 0;
}

}  // namespace

int runRenderCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // Memory may run short anywhere, even before the first picture (the thread pool's set-up):
    // always the Memory Full stop, never an abort.
    try {
        for (const std::string& a : arguments) {
            if (a == "--help") {
                out << kUsage;
                return 0;
            }
            if (a == "--version") {
                out << "velmora-render 1.05\n";
                return 0;
            }
        }
        Options options;
        try {
            options = parse(arguments);
        } catch (const BadOption& bad) {
            err << "velmora-render: " << bad.message << " (see --help)\n";
            return 2;
        }
        const MessagesToStream messages(err);
        try {
            setThreadCount(options.threads ? *options.threads : defaultThreadCount());
            return render(options, out, err);
        } catch (const std::bad_alloc&) {
            memoryFullStop("ERREUR");  // one line, and the process ends
        }
    } catch (const std::bad_alloc&) {
        memoryFullStop("ERREUR");
    }
}
