#include "DrawingOptions.h"

#include "ExportRequests.h"
#include "NumberText.h"
#include "PythonErrors.h"

#include <cmath>

namespace py = pybind11;

namespace {

long wholeIn(const py::handle& value, const IntRange& range, const char* name)
{
    if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value))
        throw py::type_error(std::string(name) + " wants a whole number");
    const long n = value.cast<long>();
    if (!range.holds(n))
        valueError(range.problem(formatInt(n), name));
    return n;
}

std::vector<py::handle> tupleOf(const py::handle& value, std::size_t count, const char* name, const char* form)
{
    if (!py::isinstance<py::sequence>(value) || py::isinstance<py::str>(value) || py::len(value) != count)
        throw py::type_error(std::string(name) + " wants " + form);
    std::vector<py::handle> items;
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(value[py::int_(i)]);
    return items;
}

double numberOf(const py::handle& value, const char* name)
{
    if (!py::isinstance<py::int_>(value) && !py::isinstance<py::float_>(value))
        throw py::type_error(std::string(name) + " wants numbers");
    const double x = value.cast<double>();
    if (!std::isfinite(x))
        valueError(std::string(name) + " wants finite numbers");
    return x;
}

Rgb colorOf(const py::handle& value, const char* name)
{
    const std::vector<py::handle> c = tupleOf(value, 3, name, "(red, green, blue)");
    return {static_cast<int>(wholeIn(c[0], colorRange, name)), static_cast<int>(wholeIn(c[1], colorRange, name)),
            static_cast<int>(wholeIn(c[2], colorRange, name))};
}

std::string textOf(const Rgb& c)
{
    return formatInt(c.red) + "," + formatInt(c.green) + "," + formatInt(c.blue);
}

}  // namespace

DrawingOptions drawingOptions(const py::dict& options, const char* function, bool animation)
{
    DrawingOptions o;
    ViewSettings& s = o.choice.settings;
    for (const auto& [key, value] : options) {
        const std::string name = py::str(key);
        if (value.is_none())
            continue;  // as without the option
        const auto setting = [&](const char* settingKey, const std::string& text) {
            o.choice.appearanceSettings.emplace_back(settingKey, text);
        };
        if (name == "size") {
            const std::vector<py::handle> wh = tupleOf(value, 2, "size", "(width, height)");
            o.width = static_cast<int>(wholeIn(wh[0], pictureSideRange, "size"));
            o.height = static_cast<int>(wholeIn(wh[1], pictureSideRange, "size"));
        } else if (name == "grid") {
            s.grid = static_cast<int>(wholeIn(value, gridRange, "grid"));
            o.choice.gridGiven = true;
        } else if (name == "angles") {
            const std::vector<py::handle> a = tupleOf(value, 3, "angles", "(x, y, z) in degrees");
            s.angleX = radiansOf(numberOf(a[0], "angles"));
            s.angleY = radiansOf(numberOf(a[1], "angles"));
            s.angleZ = radiansOf(numberOf(a[2], "angles"));
            o.choice.anglesGiven = true;
        } else if (name == "eye") {
            s.eye = static_cast<int>(wholeIn(value, eyeRange, "eye"));
        } else if (name == "light") {
            const std::vector<py::handle> l = tupleOf(value, 3, "light", "(x, y, z)");
            s.lightX = static_cast<int>(wholeIn(l[0], lightRange, "light"));
            s.lightY = static_cast<int>(wholeIn(l[1], lightRange, "light"));
            s.lightZ = static_cast<int>(wholeIn(l[2], lightRange, "light"));
        } else if (name == "ambient") {
            s.ambient = static_cast<int>(wholeIn(value, ambientRange, "ambient"));
        } else if (name == "rate") {
            s.rate = static_cast<int>(wholeIn(value, rateRange, "rate"));
        } else if (name == "power") {
            s.power = static_cast<int>(wholeIn(value, powerRange, "power"));
        } else if (name == "surface_color") {
            s.surfaceColor = colorOf(value, "surface_color");
            o.choice.surfaceColorGiven = true;
        } else if (name == "background") {
            s.background = colorOf(value, "background");
        } else if (name == "preview") {
            const std::string style = py::str(value);
            if (style != "wire" && style != "full")
                valueError("preview wants 'wire' or 'full', not '" + style + "'");
            o.preview = style == "wire";
            s.previewWire = style == "wire";
        } else if (name == "preview_grid") {
            s.previewGrid = static_cast<int>(wholeIn(value, gridRange, "preview_grid"));
        } else if (name == "hidden" || name == "shading" || name == "color_by" || name == "color_map") {
            std::string settingKey = name;
            for (char& c : settingKey)
                c = c == '_' ? '-' : c;
            setting(settingKey.c_str(), py::str(value));
        } else if (name == "color_range") {
            const std::vector<py::handle> r = tupleOf(value, 2, "color_range", "(low, high)");
            setting("color-range",
                    formatShortest(numberOf(r[0], "color_range")) + "," + formatShortest(numberOf(r[1], "color_range")));
        } else if (name == "back_color") {
            setting("back-color", textOf(colorOf(value, "back_color")));
        } else if (name == "mesh_lines") {
            setting("mesh-lines", formatInt(wholeIn(value, meshLinesRange, "mesh_lines")));
        } else if (name == "mesh_color") {
            setting("mesh-color", textOf(colorOf(value, "mesh_color")));
        } else if (name == "antialias") {
            o.antialias = static_cast<int>(wholeIn(value, antialiasRange, "antialias"));
        } else if (name == "threads") {
            o.threads = static_cast<int>(wholeIn(value, IntRange{"threads", 1, 1024}, "threads"));
        } else if (name == "cells") {
            o.cells = static_cast<int>(wholeIn(value, cellsRange, "cells"));
        } else if (name == "box") {
            const std::vector<py::handle> b = tupleOf(value, 6, "box", "(x0, x1, y0, y1, z0, z1)");
            ImplicitBox box;
            for (int axis = 0; axis < 3; ++axis) {
                box.low[axis] = static_cast<float>(numberOf(b[static_cast<std::size_t>(2 * axis)], "box"));
                box.high[axis] = static_cast<float>(numberOf(b[static_cast<std::size_t>(2 * axis + 1)], "box"));
                if (!(box.low[axis] < box.high[axis]))
                    valueError("box wants each interval to end above its start");
            }
            o.box = box;
        } else if (animation && name == "turn") {
            const std::string axis = py::str(value);
            if (axis != "x" && axis != "y" && axis != "z")
                valueError("turn wants 'x', 'y' or 'z', not '" + axis + "'");
            o.turnAxis = axis[0] - 'x';
        } else if (animation && name == "morph") {
            o.morph = py::reinterpret_borrow<py::object>(value);
        } else if (animation && name == "frame_delay") {
            o.frameDelay = static_cast<int>(wholeIn(value, frameDelayRange, "frame_delay"));
        } else {
            throw py::type_error(std::string(function) + "() got an unexpected keyword argument '" + name + "'");
        }
    }
    return o;
}
