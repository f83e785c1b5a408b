/*
 * Sleeps until the next whole multiple of the frame period on the steady clock, keeping no state
 * between calls.
 */
#include "RetraceWait.h"

#include <QScreen>
#include <QWidget>
#include <chrono>
#include <thread>

void waitForRetrace(const QWidget* window)
{
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    const double rate = screen != nullptr && screen->refreshRate() > 1.0 ? screen->refreshRate() : 60.0;
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    const Clock::duration sinceEpoch = Clock::now().time_since_epoch();
    // At 50 Hz (20 ms) a call at 47 ms gives 47 / 20 + 1 = 3 and wakes at 60 ms.
    std::this_thread::sleep_until(Clock::time_point((sinceEpoch / period + 1) * period));
}
