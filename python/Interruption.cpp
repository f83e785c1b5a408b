#include "Interruption.h"

#include <pybind11/pybind11.h>

#include <csignal>
#include <mutex>

namespace {

std::atomic<bool> interrupted{false};
std::mutex installing;
int drawings = 0;               // how many Interruptions live
struct sigaction pythons = {};  // the handler before ours: Python's

void onInterrupt(int number)
{
    if (pythons.sa_handler == SIG_IGN)
        return;
    if (pythons.sa_handler == SIG_DFL || pythons.sa_handler == nullptr) {
        ::signal(number, SIG_DFL);
        ::raise(number);
        return;
    }
    interrupted.store(true, std::memory_order_relaxed);
    pythons.sa_handler(number);
}

}  // namespace

Interruption::Interruption()
{
    const std::lock_guard<std::mutex> hold(installing);
    if (drawings++ > 0)
        return;
    interrupted.store(false, std::memory_order_relaxed);
    struct sigaction ours = {};
    ours.sa_handler = onInterrupt;
    sigemptyset(&ours.sa_mask);
    ::sigaction(SIGINT, &ours, &pythons);
}

Interruption::~Interruption()
{
    const std::lock_guard<std::mutex> hold(installing);
    if (--drawings == 0)
        ::sigaction(SIGINT, &pythons, nullptr);
}

const std::atomic<bool>& Interruption::signal()
{
    return interrupted;
}

void Interruption::raiseIfInterrupted()
{
    if (PyErr_CheckSignals() != 0)
        throw pybind11::error_already_set();
    // Python runs its handler in the main thread only: elsewhere the interrupt is raised here.
    if (interrupted.load(std::memory_order_relaxed)) {
        PyErr_SetNone(PyExc_KeyboardInterrupt);
        throw pybind11::error_already_set();
    }
}
