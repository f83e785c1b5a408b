// velmora.Surface: one surface, parametric or implicit, with the pictures, meshes and files it
// makes. Every drawing is planned as velmora-render plans it (Planner.h) and made on a copy of
// the surface with the settings given, the GIL released.
#pragma once

#include "DSurface.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <memory>
#include <string>

class PythonSurface {
public:
    explicit PythonSurface(std::unique_ptr<DSurface> surface) : s(std::move(surface)) {}

    // The picture as an (h, w, 3) array of uint8: velmora-render's PNG, pixel for pixel.
    pybind11::array_t<std::uint8_t> render(const pybind11::dict& options) const;
    // (vertices, faces) as velmora-render's mesh export writes them.
    pybind11::tuple mesh(const pybind11::dict& options) const;
    void savePicture(const std::string& path, const pybind11::dict& options) const;
    pybind11::list frames(const pybind11::dict& options) const;
    void save(const std::string& path) const;
    pybind11::bytes pngBytes() const;
    // What makes this surface again: velmora.Surface(x=..., ..., shading='smooth').
    std::string description() const;

    const DSurface& surface() const { return *s; }
    bool implicit() const { return s->triangleMesh() != nullptr; }

private:
    std::shared_ptr<DSurface> s;
};
