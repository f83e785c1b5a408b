// The Python module: velmora.Surface, velmora.Implicit, velmora.load, velmora.gallery and the
// names, over the same engine as velmora-render. Only converts types and errors.
#include "DSurfaceImplicit.h"
#include "DSurfaceParam.h"
#include "ExpressionDiagnosis.h"
#include "ExpressionProgram.h"
#include "FileIO.h"
#include "Gallery.h"
#include "PythonErrors.h"
#include "PythonSurface.h"
#include "SpaceEvaluation.h"
#include "SurfaceFile.h"
#include "SurfaceFiles.h"
#include "Version.h"

#include <pybind11/stl.h>

#include <cmath>

namespace py = pybind11;

namespace {

// The expression of text, or ValueError with the Edit Surface diagnosis: "x: character 1: the
// language has no tan: write tg(u)".
std::unique_ptr<fonction> expressionOf(const std::string& text, const char* name, ExpressionVariables variables)
{
    if (const std::optional<std::string> problem = expressionProblem(text, name, variables))
        valueError(*problem);
    return std::make_unique<fonction>(text.c_str());
}

std::pair<float, float> intervalOf(const py::object& value, const char* name, std::pair<float, float> fallback)
{
    if (value.is_none())
        return fallback;
    const auto pair = value.cast<std::pair<double, double>>();
    if (!std::isfinite(pair.first) || !std::isfinite(pair.second) || pair.first > pair.second)
        valueError(std::string(name) + " wants (low, high), two finite numbers with low at most high");
    return {static_cast<float>(pair.first), static_cast<float>(pair.second)};
}

PythonSurface parametric(const py::object& x, const py::object& y, const py::object& z, const py::object& u,
                         const py::object& v)
{
    auto surface = std::make_unique<DSurfaceParam>(ViewSettings{}.grid, ViewSettings{}.grid);
    const auto text = [](const py::object& given, const fonction& fallback) {
        return given.is_none() ? fallback.print() : given.cast<std::string>();
    };
    auto ex = expressionOf(text(x, *surface->exprX), "x", ExpressionVariables::uv);
    auto ey = expressionOf(text(y, *surface->exprY), "y", ExpressionVariables::uv);
    auto ez = expressionOf(text(z, *surface->exprZ), "z", ExpressionVariables::uv);
    const auto [u0, u1] = intervalOf(u, "u", {surface->uMin, surface->uMax});
    const auto [v0, v1] = intervalOf(v, "v", {surface->vMin, surface->vMax});
    surface->setDefinition(std::move(ex), std::move(ey), std::move(ez), u0, u1, v0, v1);
    return PythonSurface(std::move(surface));
}

PythonSurface implicitSurface(const std::string& f, const py::object& box, int cells)
{
    auto F = expressionOf(f, "f", ExpressionVariables::xyz);
    ImplicitBox b;
    if (!box.is_none()) {
        const auto values = box.cast<std::vector<double>>();
        if (values.size() != 6)
            throw py::type_error("box wants (x0, x1, y0, y1, z0, z1)");
        for (int axis = 0; axis < 3; ++axis) {
            b.low[axis] = static_cast<float>(values[static_cast<std::size_t>(2 * axis)]);
            b.high[axis] = static_cast<float>(values[static_cast<std::size_t>(2 * axis + 1)]);
            if (!std::isfinite(b.low[axis]) || !std::isfinite(b.high[axis]) || !(b.low[axis] < b.high[axis]))
                valueError("box wants each interval to end above its start");
        }
    }
    if (!cellsRange.holds(cells))
        valueError(cellsRange.problem(std::to_string(cells)));
    auto surface = std::make_unique<DSurfaceImplicit>();
    surface->setImplicit(std::move(F), b, cells);
    return PythonSurface(std::move(surface));
}

PythonSurface loaded(const std::string& path)
{
    std::string bytes;
    const FileOutcome outcome = readWholeFile(path, maxSurfaceFileSize, &bytes);
    if (outcome.status == FileStatus::tooLarge)
        valueError("Not a surface file: it is larger than 1 MiB: " + path);
    if (!outcome.ok())
        osError(path, outcome.reason);
    std::string problem;
    std::unique_ptr<DSurface> surface = readSurface(bytes, path.c_str(), &problem);
    if (!surface)
        valueError(problem + " " + path);
    return PythonSurface(std::move(surface));
}

// The keyword arguments of render, as a dict for drawingOptions.
py::dict optionsOf(const py::kwargs& kwargs)
{
    py::dict options;
    for (const auto& [key, value] : kwargs)
        options[key] = value;
    return options;
}

}  // namespace

PYBIND11_MODULE(velmora, m)
{
    m.doc() = "Velmora's engine: parametric surfaces x(u,v), y(u,v), z(u,v) and implicit surfaces "
              "F(x,y,z) = 0, drawn exactly as velmora-render draws them, and their meshes as NumPy arrays.";
    m.attr("__version__") = velmoraVersion;
    setUpErrors(m);
    py::class_<PythonSurface>(m, "Surface",
                              "A surface: parametric (velmora.Surface(x=, y=, z=, u=, v=)) or implicit "
                              "(velmora.Implicit). Its pictures are drawn on a copy with the options given, so the "
                              "surface itself never changes.")
        .def(py::init(&parametric), py::arg("x") = py::none(), py::arg("y") = py::none(), py::arg("z") = py::none(),
             py::arg("u") = py::none(), py::arg("v") = py::none(),
             "The parametric surface x(u,v), y(u,v), z(u,v) over u = (low, high) and v = (low, high), the\n"
             "expressions in Velmora's formula language; what is not given is the default surface's.\n"
             "Raises ValueError with what to write for an expression that cannot be evaluated.")
        .def(
            "render",
            [](const PythonSurface& s, const py::kwargs& kwargs) { return s.render(optionsOf(kwargs)); },
            "render(size=(640, 480), grid=None, angles=None, eye=40, light=(-50, -50, 100), ambient=25,\n"
            "       rate=255, power=32, surface_color=None, background=(61, 39, 72), hidden=None,\n"
            "       shading=None, color_by=None, color_map=None, color_range=None, back_color=None,\n"
            "       mesh_lines=None, mesh_color=None, antialias=1, preview=None, preview_grid=None,\n"
            "       cells=None, box=None, threads=None)\n\n"
            "The picture as a numpy.ndarray of shape (height, width, 3), uint8: exactly the pixels of\n"
            "velmora-render's PNG with the same options (named as its options are: --surface-color is\n"
            "surface_color). None is velmora-render without the option: the surface file's grid, view\n"
            "and appearance where it has them, else the defaults. The GIL is released while drawing.\n"
            "Raises ValueError for a value out of range; warns velmora.MathWarning when points failed.")
        .def(
            "mesh", [](const PythonSurface& s, const py::kwargs& kwargs) { return s.mesh(optionsOf(kwargs)); },
            "mesh(grid=None, cells=None, box=None, threads=None)\n\n"
            "(vertices, faces): float32 (n, 3) and int32 (m, 4) for a parametric surface, (m, 3) for an\n"
            "implicit one, the faces' corners numbered as velmora-render's OBJ export numbers them (from\n"
            "0 here). Faces with a point that fails are left out; coinciding seam and pole points are\n"
            "joined, and a face left with three corners has -1 as its fourth. No copy per vertex.")
        .def(
            "save_picture",
            [](const PythonSurface& s, const std::string& path, const py::kwargs& kwargs) {
                s.savePicture(path, optionsOf(kwargs));
            },
            py::arg("path"),
            "save_picture(path, **options)\n\n"
            "Writes the picture by path's extension: .png, .bmp, or the faces as an .svg or .pdf\n"
            "drawing (either hidden mode); with turn='x'|'y'|'z' or morph=another surface, the 36\n"
            "frames as a .gif, an .mp4 (H.264) or .webm (VP9) video, a lossless .webp (frame_delay in\n"
            "ms), or numbered .png or .bmp files. The options are render's. Raises OSError naming the\n"
            "file when it cannot be written (the old file stays as it was).")
        .def(
            "frames", [](const PythonSurface& s, const py::kwargs& kwargs) { return s.frames(optionsOf(kwargs)); },
            "frames(turn=None, morph=None, **options)\n\n"
            "The 36 frames of a turn about x, y or z, or of the Transform into morph, as a list of\n"
            "arrays shaped as render's.")
        .def("save", &PythonSurface::save, py::arg("path"),
             "Writes the surface file: .vlm for a parametric surface, .vli for an implicit one.\n"
             "Raises OSError naming the file when it cannot be written.")
        .def("_repr_png_", &PythonSurface::pngBytes, "The default picture as PNG bytes, for notebooks.")
        .def("__repr__", &PythonSurface::description)
        .def_property_readonly(
            "implicit", &PythonSurface::implicit, "Whether the surface is F(x,y,z) = 0 rather than a grid.")
        .def_property_readonly(
            "name", [](const PythonSurface& s) { return s.surface().notes.name; },
            "The name its file gives it (a gallery entry's), else the empty string.")
        .def_property_readonly(
            "description", [](const PythonSurface& s) { return s.surface().notes.description; },
            "The description its file gives it, else the empty string.");

    m.def("Implicit", &implicitSurface, py::arg("f"), py::arg("box") = py::none(), py::arg("cells") = defaultCells,
          "Implicit(f, box=(-2, 2, -2, 2, -2, 2), cells=64)\n\n"
          "The implicit surface f(x, y, z) = 0 in the box (x0, x1, y0, y1, z0, z1), sampled on cells\n"
          "cells a side (1 to 1024) and cut into triangles by marching tetrahedra.\n"
          "Raises ValueError for a function that cannot be evaluated, a box or cells out of range.");
    m.def("load", &loaded, py::arg("path"),
          "The surface of a .vlm or .vli file. Raises OSError when it cannot be read, ValueError when it\n"
          "is not a surface file (naming the line at fault).");
    m.def(
        "gallery",
        [](const std::string& name) {
            const std::optional<GalleryEntry> entry = galleryEntryNamed(name);
            if (!entry)
                valueError(unknownGalleryEntry(name, "velmora.gallery_names()"));
            return loaded(entry->path);
        },
        py::arg("name"), "The gallery's surface of that name or key, letters in any case, in the view its file gives.");
    m.def(
        "gallery_names",
        [] {
            std::vector<std::string> names;
            for (const GalleryEntry& entry : galleryEntries())
                names.push_back(entry.name);
            return names;
        },
        "The names of the gallery's surfaces, sorted as shown (numbers by their value).");
}
