// The main window's paint path without a display (Qt's offscreen platform): a preview paint
// while dragging, the full render after a wire-preview drag at 256 x 256, which rotates and
// paints again but evaluates nothing (its fill count is reported), and one replay frame of an
// animation, all in an 800 x 800 client.
#include "Animation.h"
#include "AnimationFrames.h"
#include "CountingSurface.h"
#include "DSurfaceParam.h"
#include "DrawingView.h"
#include "TDoNothingWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// One application for the process, made on first use and never destroyed: destroying it
// among the other static objects at exit would outlive what Qt tears down first.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "velmora_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* const app = new QApplication(argc, argv);
    return *app;
}

// A shown 800 x 800 client with the default surface drawn once.
struct ShownWindow {
    explicit ShownWindow(int grid)
        : surface(new CountingSurface(grid, grid)),
          window(std::make_unique<QtCommonDialogs>(), std::unique_ptr<DSurface>(surface))
    {
        window.setDrawingWait(std::nullopt);  // each paint draws its whole picture
        window.show();
        QApplication::processEvents();
        window.resize(800 + window.width() - window.client()->width(), 800 + window.height() - window.client()->height());
        QApplication::processEvents();
        window.Paint();
    }
    QApplication& app = application();  // before any widget
    CountingSurface* surface;            // owned by the window
    TDoNothingWindow window;
};

void previewPaintWhileDragging(benchmark::State& state)
{
    ShownWindow shown(32);
    state.counters["client pixels"] = shown.window.client()->picture().width() * shown.window.client()->picture().height();
    shown.window.EvLButtonDown(100, 100);
    int x = 100;
    for (auto _ : state) {
        shown.window.EvMouseMove(++x, 120);
        shown.window.Paint();
    }
}

void renderAfterWireDrag(benchmark::State& state)
{
    ShownWindow shown(static_cast<int>(state.range(0)));
    const int fillsBefore = shown.surface->fills;
    int x = 100;
    for (auto _ : state) {
        shown.window.EvLButtonDown(x, 100);
        shown.window.EvMouseMove(++x, 101);
        shown.window.Paint();  // the wire preview
        shown.window.EvLButtonUp();
        shown.window.Paint();  // the full render
    }
    state.counters["fills per render"] =
        static_cast<double>(shown.surface->fills - fillsBefore) / static_cast<double>(state.iterations());
}

// One frame of an animation replay: the stored frame copied to the window and shown.
void replayFrame(benchmark::State& state)
{
    ShownWindow shown(32);
    DrawingSurface& window = shown.window.client()->picture();
    AnimationFrames frames(window.width(), window.height());
    int i = 0;
    for (auto _ : state) {
        window.copyFrom(frames[i], 0, 0, window.width(), window.height(), 0, 0);
        shown.window.client()->presentNow();
        i = (i + 1) % animationFrameCount;
    }
}

BENCHMARK(replayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(previewPaintWhileDragging)->Unit(benchmark::kMicrosecond);
BENCHMARK(renderAfterWireDrag)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
