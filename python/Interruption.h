// Ctrl+C during a drawing: the drawing, which runs without the GIL, stops at its next piece of
// parallel work and KeyboardInterrupt is raised as soon as the GIL is back, with nothing
// written.
#pragma once

#include <atomic>

// While one lives, SIGINT also asks the drawings of the process to stop, and is then handed to
// Python's own handler as it would have been. Made with the GIL held, in the main thread or not.
class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // The stop the drawing obeys (a StopScope over it).
    static const std::atomic<bool>& signal();
    // Raises KeyboardInterrupt (error_already_set) when Ctrl+C came; needs the GIL.
    static void raiseIfInterrupted();
};
