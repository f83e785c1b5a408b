#include "PythonErrors.h"

#include "DSurface.h"
#include "Gallery.h"
#include "Messages.h"
#include "RefusalWords.h"
#include "Windows1252.h"

#include <cstring>
#include <new>

namespace py = pybind11;

namespace {

PyObject* mathWarning = nullptr;
PyObject* typoWarning = nullptr;

void warn(PyObject* category, const std::string& line)
{
    if (PyErr_WarnEx(category, line.c_str(), 2) != 0)
        throw py::error_already_set();
}

}  // namespace

void setUpErrors(py::module_& module)
{
    mathWarning = PyErr_NewExceptionWithDoc("velmora.MathWarning",
                                            "Some points of a surface could not be evaluated and were put at the origin "
                                            "(the root of a negative number, ln(0), an overflowing exp).",
                                            PyExc_UserWarning, nullptr);
    module.attr("MathWarning") = py::handle(mathWarning);
    typoWarning = PyErr_NewExceptionWithDoc(
        "velmora.ExpressionWarning",
        "A formula has a value only through a rule that typos trigger: an operand left empty (read as 0), a "
        "parenthesis never closed, **. It is drawn as the language reads it.",
        PyExc_UserWarning, nullptr);
    module.attr("ExpressionWarning") = py::handle(typoWarning);
    installMessageHandler([](const MessageRequest& request) -> MessageAnswer {
        if (request.text == "  Memory Full  ")
            throw std::bad_alloc();
        // The module reads files and meshes through the calls that say nothing: any other box
        // would be a question nobody is there to answer.
        return request.buttons == MessageButtons::yesNo ? MessageAnswer::no : MessageAnswer::ok;
    });
}

void warnOfMathErrors()
{
    warn(mathWarning, windows1252ToUtf8(messageLine({mathWarningText, mathWarningCaption})));
}

void warnOfTypos(const std::vector<std::string>& warnings)
{
    for (const std::string& line : warnings)
        warn(typoWarning, line);
}

void raise(const Refusal& refusal, const char* function)
{
    const std::string text = describe(refusal, Spelling::python);
    if (refusal.kind == RefusalKind::unknownSetting)
        throw py::type_error(std::string(function) + "() got an " + text);
    if (refusal.kind == RefusalKind::wrongType)
        throw py::type_error(text);
    throw py::value_error(text);
}

void raise(const SourceProblem& problem)
{
    switch (problem.kind) {
    case SourceProblem::Kind::unreadable:
        osError(problem.path, problem.reason);
    case SourceProblem::Kind::notASurface:
        valueError(problem.problem + " " + problem.path);
    case SourceProblem::Kind::definition:
        valueError(problem.problem);
    case SourceProblem::Kind::noSuchEntry:
        valueError(unknownGalleryEntry(problem.problem, "velmora.gallery_names()"));
    }
    valueError(problem.problem);
}

void valueError(const std::string& message)
{
    throw py::value_error(message);
}

void osError(const std::string& path, const std::string& reason)
{
    // The reason is the system's words for an errno: that errno back, so that Python raises the
    // matching subclass (FileNotFoundError, PermissionError, IsADirectoryError).
    int number = 0;
    for (int e = 1; e < 200 && number == 0; ++e)
        if (reason == std::strerror(e))
            number = e;
    PyErr_SetObject(PyExc_OSError, py::make_tuple(number != 0 ? py::object(py::int_(number)) : py::object(py::none()),
                                                  reason, path)
                                       .ptr());
    throw py::error_already_set();
}
