// The keyword arguments of render, save_picture and frames, read into what velmora-render's
// options give: named as the options are (grid, angles, surface_color, color_by, ...), each
// None by default for "as velmora-render does without the option".
#pragma once

#include "DSurfaceImplicit.h"
#include "ViewChoice.h"

#include <pybind11/pybind11.h>

#include <optional>

struct DrawingOptions {
    ViewChoice choice;
    int width = 640, height = 480;
    int antialias = 1;
    std::optional<bool> preview;  // true: the wire preview, false: the filled one
    std::optional<int> threads;
    std::optional<ImplicitBox> box;
    std::optional<int> cells;
    // Animations only.
    std::optional<int> turnAxis;
    pybind11::object morph = pybind11::none();  // a velmora.Surface, or None
    std::optional<int> frameDelay;
};

// options read for function ("render"); animation: whether turn, morph and frame_delay are
// allowed. Throws TypeError for an argument no option has, ValueError for a value out of range.
DrawingOptions drawingOptions(const pybind11::dict& options, const char* function, bool animation);
