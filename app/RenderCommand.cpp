#include "RenderCommand.h"

#include "DSurface.h"
#include "ExportRequests.h"
#include "Gallery.h"
#include "Messages.h"
#include "Parallel.h"
#include "RefusalWords.h"
#include "RenderOptions.h"
#include "Version.h"
#include "Windows1252.h"

#include <cerrno>
#include <chrono>
#include <cstring>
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
    // err is captured by reference, so the stream has to outlive this object. A yes/no question is
    // answered no, as nobody is there to ask; other messages get ok.
    explicit MessagesToStream(std::ostream& err)
        : previous(installMessageHandler([&err](const MessageRequest& request) {
              err << windows1252ToUtf8(messageLine(request)) << "\n";
              return request.buttons == MessageButtons::yesNo ? MessageAnswer::no : MessageAnswer::ok;
          }))
    {
    }
    ~MessagesToStream() { installMessageHandler(previous); }
    // Copying is barred because each copy's destructor would put previous back, the first of them
    // while the other object still relies on the handler.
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
        // now was taken before the line was printed, so the printing counts towards the next
        // stage. The reset happens for stages with a given time too: the next measured stage
        // starts after them.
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
    // Neither of these two notices changes the status: a picture written with math errors or with
    // nothing drawn still returns 0.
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

// Why no surface: a file's problem as its message box says it (status 1), a definition's or a
// gallery name's as a bad option (status 2).
int reported(const SourceProblem& problem, std::ostream& err)
{
    switch (problem.kind) {
    case SourceProblem::Kind::unreadable:
    case SourceProblem::Kind::notASurface:
        err << windows1252ToUtf8(messageLine({fileProblem(problem.problem, problem.path, problem.reason), "File Error",
                                              MessageIcon::warning, MessageButtons::ok}))
            << "\n";
        return 1;
    case SourceProblem::Kind::definition:
        err << "velmora-render: " << problem.problem << " (see --help)\n";
        return 2;
    case SourceProblem::Kind::noSuchEntry:
        err << "velmora-render: " << unknownGalleryEntry(problem.problem, "--list-gallery") << "\n";
        return 2;
    }
    return 2;
}

int run(RenderJob& job, std::ostream& out, std::ostream& err)
{
    if (job.listGallery) {
        for (const GalleryEntry& entry : galleryEntries())
            out << entry.key << "  " << entry.name << ": " << entry.description << "\n";
        return 0;
    }
    PlanOutcome planned = plan(job.ask);
    if (const auto* refusal = std::get_if<Refusal>(&planned)) {
        err << "velmora-render: " << describe(*refusal, Spelling::commandLine) << " (see --help)\n";
        return 2;
    }
    if (const auto* problem = std::get_if<SourceProblem>(&planned))
        return reported(*problem, err);
    Plan& p = std::get<Plan>(planned);
    for (const std::string& warning : p.warnings)
        err << "velmora-render: warning: " << warning << "\n";
    setThreadCount(p.threads != 0 ? p.threads : defaultThreadCount());
    DSurface& surface = *p.surface;
    const bool implicit = surface.triangleMesh() != nullptr;
    if (p.mesh) {
        const ExportOutcome mesh = exportMesh(surface, *p.mesh);
        if (const int status = reported(mesh, err, implicit); status != 0)
            return status;
        for (const std::string& line : meshOutcomeLines(mesh))
            err << "velmora-render: " << line << "\n";
    }
    if (p.animation)
        return reported(exportAnimation(surface, *p.animation), err, implicit);
    if (p.picture) {
        StageClock clock(out);
        if (job.ask.settings.time)
            p.picture->stageDone = [&clock](const char* stage, std::optional<double> milliseconds) {
                clock.lap(stage, milliseconds);
            };
        return reported(exportPicture(surface, *p.picture), err, implicit);
    }
    return 0;
}

// What was printed, as the exit status says: 1 and a line on the error stream when it could not
// be written (standard output on a full disk, /dev/full).
int printed(int status, std::ostream& out, std::ostream& err)
{
    out.flush();
    if (out)
        return status;
    err << "velmora-render: cannot write to standard output: " << std::strerror(errno != 0 ? errno : EIO) << "\n";
    return 1;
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
            return printed(0, out, err);
        case RenderAction::version:
            out << "velmora-render " << velmoraVersion << "\n";
            return printed(0, out, err);
        case RenderAction::run:
            break;
        }
        RenderJob job;
        try {
            job = readRenderOptions(arguments);
        } catch (const BadOption& bad) {
            err << "velmora-render: " << describe(bad.refusal, Spelling::commandLine) << " (see --help)\n";
            return 2;
        }
        const MessagesToStream messages(err);
        try {
            return printed(run(job, out, err), out, err);
        } catch (const std::bad_alloc&) {
            memoryFullStop("ERREUR");  // one line, and the process ends
        }
    } catch (const std::bad_alloc&) {
        memoryFullStop("ERREUR");
    }
}
