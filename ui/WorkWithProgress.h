// Long work off the GUI thread: a progress dialog with Cancel shows while it runs, and the
// window keeps answering.
#pragma once

#include <QString>
#include <atomic>
#include <functional>

class QWidget;

// Runs work on a worker thread. work gets the count of steps done to set (out of steps; 0
// steps shows a busy bar) and the cancel flag, which the parallel work it starts obeys too
// (WorkStopped). Returns false when cancelled; throws what work threw.
bool workWithProgress(QWidget* parent, const QString& title, const QString& label, int steps,
                      const std::function<void(std::atomic<int>& done, const std::atomic<bool>& cancel)>& work);
