#include "BackgroundDrawing.h"

#include "Parallel.h"

#include <QMetaObject>
#include <QObject>
#include <system_error>

BackgroundDrawing::BackgroundDrawing(QObject* owner, std::function<void()> whenFinishedLater)
    : context(owner), finishedLater(std::move(whenFinishedLater))
{
}

BackgroundDrawing::~BackgroundDrawing()
{
    stop();
}

void BackgroundDrawing::start(std::function<void(DrawingSurface&)> job, int width, int height)
{
    stop();
    picture = std::make_unique<DrawingSurface>(width, height);
    done = false;
    waitedFor = false;
    failure = nullptr;
    const unsigned started = ++generation;
    const auto run = [this, job = std::move(job)] {
        const StopScope scope(stopSignal);
        std::exception_ptr thrown;
        try {
            job(*picture);
        } catch (const WorkStopped&) {
        } catch (...) {
            thrown = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(mutex);
        failure = thrown;
        done = true;
    };
    try {
        worker = std::thread([this, run, started] {
            run();
            doneChanged.notify_all();
            // Told on the GUI thread, unless the paint that started it has taken it meanwhile.
            QMetaObject::invokeMethod(
                context.data(),
                [this, started] {
                    if (started == generation && pending() && !waitedFor)
                        finishedLater();
                },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        run();  // no thread to be had: drawn here, done when start returns
        finishedHere = true;
    }
}

bool BackgroundDrawing::waitFor(std::optional<std::chrono::milliseconds> wait)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (wait)
        doneChanged.wait_for(lock, *wait, [this] { return done; });
    else
        doneChanged.wait(lock, [this] { return done; });
    waitedFor = done;
    return done;
}

std::unique_ptr<DrawingSurface> BackgroundDrawing::take()
{
    if (worker.joinable())
        worker.join();
    finishedHere = false;
    const std::exception_ptr thrown = failure;
    failure = nullptr;
    std::unique_ptr<DrawingSurface> finished = std::move(picture);
    if (thrown)
        std::rethrow_exception(thrown);
    return finished;
}

bool BackgroundDrawing::stop()
{
    if (!pending())
        return false;
    stopSignal = true;
    if (worker.joinable())
        worker.join();
    finishedHere = false;
    stopSignal = false;
    picture.reset();
    failure = nullptr;
    ++generation;
    return true;
}
