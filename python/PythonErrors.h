// How the engine's failures reach Python: exceptions, never a message box or a process exit.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

// velmora.MathWarning (a UserWarning), made when the module is imported.
pybind11::handle mathWarningClass();

// Registers MathWarning in module and installs the message handler under which the engine's
// memory-full stop becomes std::bad_alloc (MemoryError in Python) and no box is ever shown.
void setUpErrors(pybind11::module_& module);

// The math warning, as a Python warning of class MathWarning; throws error_already_set when
// warnings are errors.
void warnOfMathErrors();

// A ValueError with message, its velmora-render option names ("--color-by") written as the
// keyword arguments are ("color_by").
[[noreturn]] void valueError(const std::string& message);
// An OSError for path with the system's reason.
[[noreturn]] void osError(const std::string& path, const std::string& reason);
