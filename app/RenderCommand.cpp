#include "RenderCommand.h"

#include "DSurfaceParam.h"
#include "ExportRequests.h"
#include "Messages.h"
#include "Parallel.h"
#include "RenderOptions.h"
#include "Version.h"
#include "Windows1252.h"

#include <chrono>
#include <cstdio>
#include <new>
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
    void lap(const char* stage)
    {
        const auto now = std::chrono::steady_clock::now();
        char line[96];
        std::snprintf(line, sizeof line, "%-18s %10.3f ms\n", stage,
                      std::chrono::duration<double, std::milli>(now - last).count());
        out << line;
        last = now;
    }

private:
    std::ostream& out;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

// The outcome on the error stream; 0 when it was written, 1 when not.
int reported(const ExportOutcome& outcome, std::ostream& err)
{
    if (outcome.mathErrors)
        err << windows1252ToUtf8(messageLine({mathWarningText, mathWarningCaption})) << "\n";
    if (outcome.nothingToDraw)
        err << "velmora-render: no point of the surface could be drawn\n";
    if (outcome.result == ExportOutcome::Result::notWritten) {
        err << "velmora-render: cannot write " << outcome.path << ": " << outcome.file.reason << "\n";
        return 1;
    }
    return 0;
}

int run(RenderJob& job, std::ostream& out, std::ostream& err)
{
    DSurfaceParam surface(job.settings.grid, job.settings.grid);
    if (!job.surfaceFile.empty() && !surface.load(job.surfaceFile.c_str()))
        return 1;
    job.settings.applyTo(surface);
    // The file's appearance, then the options over it.
    Appearance appearance = surface.appearance;
    for (const auto& [key, value] : job.appearanceSettings)
        applySetting(key, value, appearance);
    if (const std::optional<std::string> problem = appearanceProblem(job, appearance)) {
        err << "velmora-render: " << *problem << " (see --help)\n";
        return 2;
    }
    surface.appearance = appearance;
    job.picture.appearance = job.animation.appearance = appearance;

    if (job.mesh) {
        const ExportOutcome mesh = exportMesh(surface, *job.mesh);
        if (reported(mesh, err) != 0)
            return 1;
        if (mesh.facesLeftOut > 0)
            err << "velmora-render: " << facesLeftOutText(mesh) << "\n";
    }
    if (job.output == RenderJob::Output::animation) {
        DSurfaceParam destination(1, 1);
        if (!job.morphDestination.empty()) {
            if (!destination.load(job.morphDestination.c_str()))
                return 1;
            job.animation.morphInto = &destination;
        }
        return reported(exportAnimation(surface, job.animation), err);
    }
    if (job.output == RenderJob::Output::picture) {
        StageClock clock(out);
        if (job.time)
            job.picture.stageDone = [&clock](const char* stage) { clock.lap(stage); };
        return reported(exportPicture(surface, job.picture), err);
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
