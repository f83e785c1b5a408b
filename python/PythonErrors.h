// How the engine's failures reach Python: exceptions and warnings, never a message box or a
// process exit.
#pragma once

#include "Refusal.h"
#include "SurfaceSource.h"

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

// Registers velmora.MathWarning and velmora.ExpressionWarning in module and installs the
// message handler under which the engine's memory-full stop becomes std::bad_alloc (MemoryError
// in Python) and no box is ever shown.
void setUpErrors(pybind11::module_& module);

// The math warning, as a Python warning of class MathWarning; throws error_already_set when
// warnings are errors.
void warnOfMathErrors();
// Each line as a warning of class ExpressionWarning: a formula that has a value only through a
// rule that typos trigger.
void warnOfTypos(const std::vector<std::string>& warnings);

// The refusal as Python raises it, in the keywords' names: TypeError for a value of another
// type or a keyword no function takes (function names it), ValueError otherwise.
[[noreturn]] void raise(const Refusal& refusal, const char* function);
// Why no surface: OSError for a file that cannot be read, ValueError otherwise.
[[noreturn]] void raise(const SourceProblem& problem);
[[noreturn]] void valueError(const std::string& message);
// An OSError for path with the system's reason.
[[noreturn]] void osError(const std::string& path, const std::string& reason);
