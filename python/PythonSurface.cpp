#include "PythonSurface.h"

#include "DSurfaceImplicit.h"
#include "DrawingSurface.h"
#include "ExportRequests.h"
#include "FileIO.h"
#include "MeshFile.h"
#include "NumberText.h"
#include "Parallel.h"
#include "PictureFormat.h"
#include "PythonErrors.h"

#include <new>

namespace py = pybind11;

namespace {

// Runs work without the GIL, on the threads asked for, with the engine's exceptions kept for
// after the GIL is back.
template <class Work>
auto withoutGil(const std::optional<int>& threads, Work work)
{
    const py::gil_scoped_release released;
    setThreadCount(threads ? *threads : defaultThreadCount());
    return work();
}

py::array_t<std::uint8_t> arrayOf(const DrawingSurface& picture, int width, int height)
{
    py::array_t<std::uint8_t> rgb({height, width, 3});
    auto out = rgb.mutable_unchecked<3>();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* const row = picture.row(y);
        for (int x = 0; x < width; ++x) {
            out(y, x, 0) = static_cast<std::uint8_t>(row[x] >> 16);
            out(y, x, 1) = static_cast<std::uint8_t>(row[x] >> 8);
            out(y, x, 2) = static_cast<std::uint8_t>(row[x]);
        }
    }
    return rgb;
}

// A numpy array over a vector that it then owns: no copy of the values.
template <class T>
py::array_t<T> owning(std::vector<T>&& values, std::vector<py::ssize_t> shape)
{
    auto* held = new std::vector<T>(std::move(values));
    const py::capsule free(held, [](void* p) { delete static_cast<std::vector<T>*>(p); });
    return py::array_t<T>(shape, held->data(), free);
}

PictureRequest pictureRequest(const DrawingOptions& o, const Appearance& appearance, PictureKind kind)
{
    PictureRequest request;
    request.kind = kind;
    request.width = o.width;
    request.height = o.height;
    request.antialias = o.antialias;
    request.appearance = appearance;
    request.preview = o.preview;
    return request;
}

}  // namespace

std::unique_ptr<DSurface> PythonSurface::prepared(const DrawingOptions& o, int scale) const
{
    std::unique_ptr<DSurface> work = s->copyOfDefinition();
    work->notes = s->notes;
    if (auto* const implicitSurface = dynamic_cast<DSurfaceImplicit*>(work.get())) {
        if (o.box || o.cells)
            implicitSurface->setBoxAndCells(o.box.value_or(implicitSurface->box()),
                                         o.cells.value_or(implicitSurface->cells()));
    } else if (o.box || o.cells) {
        valueError("box and cells are an implicit surface's");
    }
    if (const std::optional<std::string> problem = prepareView(*work, o.choice))
        valueError(*problem);
    work->setViewSize(o.width * scale, o.height * scale);
    centreSquare(*work, o.width * scale, o.height * scale);
    return work;
}

py::array_t<std::uint8_t> PythonSurface::render(const py::dict& options) const
{
    const DrawingOptions o = drawingOptions(options, "render", false);
    std::unique_ptr<DSurface> view = prepared(o, 1);
    const PictureRequest request = pictureRequest(o, view->appearance, PictureKind::png);
    std::unique_ptr<DSurface> copy = copyForExport(*view, request);
    const DrawingSurface picture = withoutGil(o.threads, [&] { return drawPicture(*copy, request); });
    if (copy->mathErrorSeen != 0)
        warnOfMathErrors();
    return arrayOf(picture, o.width, o.height);
}

py::tuple PythonSurface::mesh(const py::dict& options) const
{
    const DrawingOptions o = drawingOptions(options, "mesh", false);
    std::unique_ptr<DSurface> view = prepared(o, 1);
    const PolygonMesh mesh = withoutGil(o.threads, [&] {
        if (view->triangleMesh() == nullptr)
            return gridPolygonMesh(*view);
        view->bringVerticesUpToDate();
        return trianglePolygonMesh(*view->triangleMesh());
    });
    // The points the faces use, numbered in their order, as the OBJ file numbers them.
    std::vector<std::int32_t> index(mesh.points.size(), -1);
    std::vector<float> vertices;
    vertices.reserve(3 * mesh.points.size());
    std::int32_t next = 0;
    for (std::size_t k = 0; k < mesh.points.size(); ++k) {
        if (mesh.used[k] == 0)
            continue;
        index[k] = next++;
        vertices.insert(vertices.end(), {mesh.points[k].x, mesh.points[k].y, mesh.points[k].z});
    }
    const std::size_t corners = implicit() ? 3 : 4;
    std::vector<std::int32_t> faces;
    faces.reserve(corners * mesh.faces.size());
    for (const auto& face : mesh.faces)
        for (std::size_t c = 0; c < corners; ++c)
            faces.push_back(face[c] < 0 ? -1 : index[static_cast<std::size_t>(face[c])]);
    const py::ssize_t vertexCount = next, faceCount = static_cast<py::ssize_t>(mesh.faces.size());
    return py::make_tuple(owning(std::move(vertices), {vertexCount, 3}),
                          owning(std::move(faces), {faceCount, static_cast<py::ssize_t>(corners)}));
}

void PythonSurface::savePicture(const std::string& path, const py::dict& options) const
{
    const DrawingOptions o = drawingOptions(options, "save_picture", true);
    const bool animated = o.turnAxis || !o.morph.is_none();
    std::unique_ptr<DSurface> view = prepared(o, 1);
    ExportOutcome outcome;
    if (animated) {
        AnimationRequest request;
        request.path = path;
        const std::optional<AnimationKind> kind = animationKindOf(path);
        if (!kind)
            valueError("an animation goes to a .gif, .mp4, .webm or .webp file or to numbered .png or .bmp files, "
                       "not '" +
                       path + "'");
        request.kind = *kind;
        request.width = o.width;
        request.height = o.height;
        request.antialias = o.antialias;
        request.appearance = view->appearance;
        request.delayMilliseconds = o.frameDelay.value_or(50);
        request.turnAxis = o.turnAxis.value_or(0);
        if (!o.morph.is_none())
            request.morphInto = &o.morph.cast<const PythonSurface&>().surface();
        outcome = withoutGil(o.threads, [&] { return exportAnimation(*view, request); });
    } else {
        const bool drawing = hasExtension(path, ".svg"), document = hasExtension(path, ".pdf");
        const std::optional<PictureFormat> format = pictureFormatOf(path);
        if (!drawing && !document && !format)
            valueError("the picture must end in .png, .bmp, .svg, .pdf or (with turn or morph) .gif, .mp4, .webm or "
                       ".webp, not '" +
                       path + "'");
        const PictureKind kind = drawing    ? PictureKind::drawing
                                 : document ? PictureKind::document
                                 : format == PictureFormat::png ? PictureKind::png
                                                                : PictureKind::bitmap;
        if (kind == PictureKind::bitmap && o.antialias > 1)
            valueError("antialias needs a .png: an 8-bit bitmap cannot hold the mixed colours");
        PictureRequest request = pictureRequest(o, view->appearance, kind);
        request.path = path;
        outcome = withoutGil(o.threads, [&] { return exportPicture(*view, request); });
    }
    if (outcome.result == ExportOutcome::Result::refused)
        valueError(outcome.refusal);
    if (outcome.result == ExportOutcome::Result::notWritten)
        osError(outcome.path, outcome.file.reason);
    if (outcome.mathErrors)
        warnOfMathErrors();
}

py::list PythonSurface::frames(const py::dict& options) const
{
    const DrawingOptions o = drawingOptions(options, "frames", true);
    if (!o.turnAxis && o.morph.is_none())
        valueError("frames wants turn='x', 'y' or 'z', or morph=another surface");
    std::unique_ptr<DSurface> view = prepared(o, 1);
    AnimationRequest request;
    request.width = o.width;
    request.height = o.height;
    request.antialias = o.antialias;
    request.appearance = view->appearance;
    request.turnAxis = o.turnAxis.value_or(0);
    if (!o.morph.is_none())
        request.morphInto = &o.morph.cast<const PythonSurface&>().surface();
    std::unique_ptr<DSurface> copy = copyForExport(*view, request);
    if (!copy)
        valueError("these two surfaces cannot be blended: the Transform goes between two parametric surfaces, or "
                   "two implicit ones with the same box and cells");
    std::vector<DrawingSurface> drawn;
    bool mathErrors = false;
    withoutGil(o.threads, [&] {
        return drawFrames(*copy, request, [&](const DrawingSurface& frame, int) {
            drawn.push_back(frame);
            mathErrors = mathErrors || copy->mathErrorSeen != 0;
            return true;
        });
    });
    if (mathErrors)
        warnOfMathErrors();
    py::list frames;
    for (const DrawingSurface& frame : drawn)
        frames.append(arrayOf(frame, o.width, o.height));
    return frames;
}

void PythonSurface::save(const std::string& path) const
{
    const FileOutcome outcome = writeWholeFile(path, s->fileBytes());
    if (!outcome.ok())
        osError(path, outcome.reason);
}

py::bytes PythonSurface::pngBytes() const
{
    const DrawingOptions o = drawingOptions(py::dict(), "render", false);
    std::unique_ptr<DSurface> view = prepared(o, 1);
    const PictureRequest request = pictureRequest(o, view->appearance, PictureKind::png);
    std::unique_ptr<DSurface> copy = copyForExport(*view, request);
    const DrawingSurface picture = withoutGil(o.threads, [&] { return drawPicture(*copy, request); });
    const std::optional<std::string> bytes = encodePicture(PictureFormat::png, picture, o.width, o.height, {});
    return py::bytes(bytes ? *bytes : std::string());
}

std::string PythonSurface::description() const
{
    const auto pair = [](float low, float high) { return "(" + formatShortestFloat(low) + ", " + formatShortestFloat(high) + ")"; };
    if (const auto* i = dynamic_cast<const DSurfaceImplicit*>(s.get())) {
        const ImplicitBox& b = i->box();
        return "velmora.Implicit('" + i->function().printExactly() + "', box=(" + formatShortestFloat(b.low[0]) + ", " +
               formatShortestFloat(b.high[0]) + ", " + formatShortestFloat(b.low[1]) + ", " + formatShortestFloat(b.high[1]) +
               ", " + formatShortestFloat(b.low[2]) + ", " + formatShortestFloat(b.high[2]) + "), cells=" +
               formatInt(i->cells()) + ")";
    }
    return "velmora.Surface(x='" + s->exprX->printExactly() + "', y='" + s->exprY->printExactly() + "', z='" +
           s->exprZ->printExactly() + "', u=" + pair(s->uMin, s->uMax) + ", v=" + pair(s->vMin, s->vMax) + ")";
}
