#include "PythonErrors.h"

#include "DSurface.h"
#include "Messages.h"
#include "Windows1252.h"

#include <cctype>
#include <cstring>
#include <new>

namespace py = pybind11;

namespace {

PyObject* mathWarning = nullptr;

// "--color-by" becomes "color_by".
std::string withKeywordNames(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "--") == 0 && i + 2 < text.size() && std::islower(static_cast<unsigned char>(text[i + 2]))) {
            i += 2;
            while (i < text.size() && (std::islower(static_cast<unsigned char>(text[i])) || text[i] == '-')) {
                out += text[i] == '-' ? '_' : text[i];
                ++i;
            }
            --i;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

py::handle mathWarningClass()
{
    return mathWarning;
}

void setUpErrors(py::module_& module)
{
    mathWarning = PyErr_NewExceptionWithDoc("velmora.MathWarning",
                                            "Some points of a surface could not be evaluated and were put at the origin "
                                            "(the root of a negative number, ln(0), an overflowing exp).",
                                            PyExc_UserWarning, nullptr);
    module.attr("MathWarning") = py::handle(mathWarning);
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
    const std::string line = windows1252ToUtf8(messageLine({mathWarningText, mathWarningCaption}));
    if (PyErr_WarnEx(mathWarning, line.c_str(), 2) != 0)
        throw py::error_already_set();
}

void valueError(const std::string& message)
{
    throw py::value_error(withKeywordNames(message));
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
