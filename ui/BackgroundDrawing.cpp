#include "BackgroundDrawing.h"

#include "Parallel.h"

#include <QMetaObject>
#include <QObject>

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
    worker = std::thread([this, job = std::move(job), started] {
        const StopScope scope(stopSignal);
        std::exception_ptr thrown;
        try {
            job(*picture);
        } catch (const WorkStopped&) {
        } catch (...) {
            thrown = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> lock(mutex);
            failure = thrown;
            done = true;
        }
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
    worker.join();
    const std::exception_ptr thrown = failure;
    failure = nullptr;
    std::unique_ptr<DrawingSurface> finished = std::move(picture);
    if (thrown)
        std::rethrow_exception(thrown);
    return finished;
}

bool BackgroundDrawing::stop()
{
    if (!worker.joinable())
        return false;
    stopSignal = true;
    worker.join();
    stopSignal = false;
    picture.reset();
    failure = nullptr;
    ++generation;
    return true;
}
