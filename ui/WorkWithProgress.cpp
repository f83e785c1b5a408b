/*
 * Runs one piece of work on a thread while the calling thread keeps events and a progress dialog
 * going. done, cancel and finished are atomic because both threads use them; the outcome is read
 * after the join.
 */
#include "WorkWithProgress.h"

#include "Parallel.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <chrono>
#include <exception>
#include <system_error>
#include <thread>

bool workWithProgress(QWidget* parent, const QString& title, const QString& label, int steps,
                      const std::function<void(std::atomic<int>& done, const std::atomic<bool>& cancel)>& work)
{
    std::atomic<int> done{0};
    std::atomic<bool> cancel{false}, finished{false};
    std::exception_ptr failure;
    bool stopped = false;
    const auto run = [&] {
        const StopScope scope(cancel);
        try {
            work(done, cancel);
        } catch (const WorkStopped&) {
            stopped = true;
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    };
    std::thread worker;
    try {
        worker = std::thread(run);
    } catch (const std::system_error&) {
        // run catches whatever work throws and sets finished, so the loop below is skipped and
        // there is nothing to join.
        run();  // no thread to be had: the work runs here, without progress
    }
    QProgressDialog progress(label, "Cancel", 0, steps, parent);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    while (!finished) {
        progress.setValue(done);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Cancel only raises the flag: the loop goes on until the work notices and returns.
        if (progress.wasCanceled())
            cancel = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (worker.joinable())
        worker.join();
    progress.close();
    if (failure)
        std::rethrow_exception(failure);
    // A cancel that came too late to stop the work still returns false.
    return !stopped && !cancel;
}
