#include "RenderCommand.h"

#include "DSurfaceImplicit.h"
#include "DSurfaceParam.h"
#include "Gallery.h"
#include "SurfaceFiles.h"
#include "ExportRequests.h"
#include "Messages.h"
#include "Parallel.h"
#include "RenderOptions.h"
#include "Version.h"
#include "ViewChoice.h"
#include "Windows1252.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <ostream>

namespace {

// What the surface layer would show in a message box (a file it cannot read, memory full)
// becomes a line on the error stream while the command runs.
class MessagesToStream {
public:
    explicit MessagesToStream(std::ostream& err)
        : previous(installMessageHandler([&err](const MessageRequest& request) {
              err << windows1252ToUtf8(messageLine(request)) << "\n";
              return request.buttons == MessageButtons::yesNo ? MessageAnswer::no : MessageAnswer::ok;
          }))
    {
    }
    ~MessagesToStream() { installMessageHandler(previous); }
    MessagesToStream(const MessagesToStream&) = delete;
    MessagesToStream& operator=(const MessagesToStream&) = delete;

private:
    MessageHandler previous;
};

// Prints each stage's time as it ends.
class StageClock {
public:
    explicit StageClock(std::ostream& stream) : out(stream) {}
    // The stage that just ended; or, given its time, one of the stages of the work that just
    // ended (the clock then restarts after the last of them).
    void lap(const char* stage, std::optional<double> milliseconds = std::nullopt)
    {
        const auto now = std::chrono::steady_clock::now();
        char line[96];
        std::snprintf(line, sizeof line, "%-18s %10.3f ms\n", stage,
                      milliseconds ? *milliseconds : std::chrono::duration<double, std::milli>(now - last).count());
        out << line;
        last = now;
    }

private:
    std::ostream& out;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

// The outcome on the error stream; 0 when it was written, 1 when it could not be, 2 when it
// was refused.
int reported(const ExportOutcome& outcome, std::ostream& err, bool implicit)
{
    if (outcome.mathErrors)
        err << windows1252ToUtf8(messageLine({mathWarningText, mathWarningCaption})) << "\n";
    if (outcome.nothingToDraw)
        err << (implicit ? "velmora-render: F = 0 crosses no cell of the box: there is no surface to draw\n"
                         : "velmora-render: no point of the surface could be drawn\n");
    if (outcome.result == ExportOutcome::Result::refused) {
        err << "velmora-render: " << outcome.refusal << "\n";
        return 2;
    }
    if (outcome.result == ExportOutcome::Result::notWritten) {
        err << "velmora-render: cannot write " << outcome.path << ": " << outcome.file.reason << "\n";
        return 1;
    }
    return 0;
}

// The surface the job names: a file of either kind, --implicit, a gallery entry, or the
// default surface; none after the message that says why.
std::unique_ptr<DSurface> surfaceOf(const RenderJob& job, std::ostream& err)
{
    if (job.implicitF) {
        auto surface = std::make_unique<DSurfaceImplicit>();
        surface->setImplicit(std::make_unique<fonction>(job.implicitF->c_str()), ImplicitBox{}, defaultCells);
        return surface;
    }
    if (!job.galleryEntry.empty()) {
        const std::optional<GalleryEntry> entry = galleryEntryNamed(job.galleryEntry);
        if (!entry) {
            err << "velmora-render: " << unknownGalleryEntry(job.galleryEntry, "--list-gallery") << "\n";
            return nullptr;
        }
        return loadSurface(entry->path.c_str());
    }
    if (!job.surfaceFile.empty())
        return loadSurface(job.surfaceFile.c_str());
    return std::make_unique<DSurfaceParam>(job.settings.grid, job.settings.grid);
}

int run(RenderJob& job, std::ostream& out, std::ostream& err)
{
    if (job.listGallery) {
        for (const GalleryEntry& entry : galleryEntries())
            out << entry.key << "  " << entry.name << ": " << entry.description << "\n";
        return 0;
    }
    std::unique_ptr<DSurface> made = surfaceOf(job, err);
    if (!made)
        return job.galleryEntry.empty() ? 1 : 2;
    DSurface& surface = *made;
    auto* const implicit = dynamic_cast<DSurfaceImplicit*>(&surface);
    if (implicit == nullptr && (job.box || job.cells)) {
        err << "velmora-render: --box and --cells are an implicit surface's: give --implicit F or a .vli file (see --help)\n";
        return 2;
    }
    if (implicit != nullptr && (job.box || job.cells))
        implicit->setBoxAndCells(job.box.value_or(implicit->box()), job.cells.value_or(implicit->cells()));
    ViewChoice choice{job.settings, job.gridGiven, job.anglesGiven, job.surfaceColorGiven, job.appearanceSettings};
    if (const std::optional<std::string> problem = prepareView(surface, choice)) {
        err << "velmora-render: " << *problem << " (see --help)\n";
        return 2;
    }
    const Appearance appearance = surface.appearance;
    if (const std::optional<std::string> problem = appearanceProblem(job, appearance, implicit != nullptr)) {
        err << "velmora-render: " << *problem << " (see --help)\n";
        return 2;
    }
    job.picture.appearance = job.animation.appearance = appearance;

    if (job.mesh) {
        const ExportOutcome mesh = exportMesh(surface, *job.mesh);
        if (const int status = reported(mesh, err, implicit != nullptr); status != 0)
            return status;
        for (const std::string& line : meshOutcomeLines(mesh))
            err << "velmora-render: " << line << "\n";
    }
    if (job.output == RenderJob::Output::animation) {
        std::unique_ptr<DSurface> destination;
        if (!job.morphDestination.empty()) {
            destination = loadSurface(job.morphDestination.c_str());
            if (!destination)
                return 1;
            job.animation.morphInto = destination.get();
        }
        return reported(exportAnimation(surface, job.animation), err, implicit != nullptr);
    }
    if (job.output == RenderJob::Output::picture) {
        StageClock clock(out);
        if (job.time)
            job.picture.stageDone = [&clock](const char* stage, std::optional<double> milliseconds) {
                clock.lap(stage, milliseconds);
            };
        return reported(exportPicture(surface, job.picture), err, implicit != nullptr);
    }
    return 0;
}

}  // namespace

int runRenderCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // Memory may run short anywhere, even before the first picture (the thread pool's set-up):
    // always the Memory Full stop, never an abort.
    try {
        switch (renderActionOf(arguments)) {
        case RenderAction::help:
            out << renderUsage();
            return 0;
        case RenderAction::version:
            out << "velmora-render " << velmoraVersion << "\n";
            return 0;
        case RenderAction::run:
            break;
        }
        RenderJob job;
        try {
            job = readRenderOptions(arguments);
        } catch (const BadOption& bad) {
            err << "velmora-render: " << bad.message << " (see --help)\n";
            return 2;
        }
        const MessagesToStream messages(err);
        try {
            setThreadCount(job.threads ? *job.threads : defaultThreadCount());
            return run(job, out, err);
        } catch (const std::bad_alloc&) {
            memoryFullStop("ERREUR");  // one line, and the process ends
        }
    } catch (const std::bad_alloc&) {
        memoryFullStop("ERREUR");
    }
}
