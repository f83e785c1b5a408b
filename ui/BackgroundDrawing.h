// One picture drawn off the GUI thread at a time. The window waits a little for it, so that a
// quick picture appears in the very paint that asked for it; a slower one is shown when it is
// done, while the window keeps answering; a newer request stops it.
#pragma once

#include "DrawingSurface.h"

#include <QPointer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QObject;

class BackgroundDrawing {
public:
    // finishedLater runs on context's thread when a picture that was not waited for is done.
    BackgroundDrawing(QObject* context, std::function<void()> finishedLater);
    ~BackgroundDrawing();
    BackgroundDrawing(const BackgroundDrawing&) = delete;
    BackgroundDrawing& operator=(const BackgroundDrawing&) = delete;

    // Stops the drawing in flight, then starts job on a new width by height picture.
    void start(std::function<void(DrawingSurface&)> job, int width, int height);
    // Waits for the drawing, at most wait (forever when none); true when it is done.
    bool waitFor(std::optional<std::chrono::milliseconds> wait);
    // A drawing started and not yet taken.
    bool pending() const { return worker.joinable() || finishedHere; }
    // The finished picture; throws what the job threw (std::bad_alloc). Only once done.
    std::unique_ptr<DrawingSurface> take();
    // Stops the drawing in flight and waits until it has; true when there was one.
    bool stop();

private:
    QPointer<QObject> context;
    std::function<void()> finishedLater;
    std::atomic<bool> stopSignal{false};
    std::thread worker;
    bool finishedHere = false;  // no thread could be made: drawn by start itself
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    bool waitedFor = false;  // the paint that started it took the picture itself
    std::unique_ptr<DrawingSurface> picture;
    std::exception_ptr failure;
    unsigned generation = 0;
};
