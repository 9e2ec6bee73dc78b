#include "App/LaunchOptions.h"
#include "App/LaunchSettings.h"
#include "App/Orv_IphoneAppDelegate.h"
#include "Foundation/EndSignals.h"
#include "Foundation/FileIO.h"
#include "Foundation/FolderLock.h"
#include "Foundation/Log.h"
#include "Foundation/LogOutput.h"
#include "Foundation/Outbox.h"
#include "Foundation/Paths.h"
#include "Foundation/RunLoop.h"
#include "Host/HeadlessHost.h"
#include "Host/WindowModule.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace {

constexpr double kStep = 0.05;
// The exit status of a run refused because another client has its documents folder.
constexpr int kFolderInUse = 2;
// What the documents folder holds that is written through a temporary file.
constexpr std::string_view kStoredKinds[] = {".plist", ".stk", ".ad"};

// Runs the loop in short steps until the condition holds, the time is up or the program is to
// end; false when the time ran out first.
bool runUntil(
    const Orv_IphoneAppDelegate& delegate, double deadline, const std::function<bool()>& done)
{
    RunLoop& loop = RunLoop::main();
    while (!delegate.hasTerminated() && !done()) {
        if (deadline > 0 && loop.now() >= deadline)
            return false;
        loop.runFor(kStep);
    }
    return !delegate.hasTerminated();
}

// Without a display: the progress view as launched, then the screen once the start-up has ended,
// then the rest of the time. The last line says that the run has ended and what it saved where.
void runHeadless(const Orv_IphoneAppDelegate& delegate, const LaunchOptions& options)
{
    HeadlessHost host(options.screenshotDir);
    const double deadline = options.seconds > 0 ? RunLoop::main().now() + options.seconds : 0;
    std::string saved;  // "startup-progress.png, startup-done.png"
    const auto save = [&](const std::string& name) {
        if (!options.screenshotDir.empty() && host.saveScreenshot(name))
            saved += (saved.empty() ? "" : ", ") + name + ".png";
    };
    host.launch();
    save("startup-progress");
    if (!runUntil(delegate, deadline, [&] { return delegate.isWelcomeRemoved(); }))
        hylog("hongyue: the start-up did not end in time");
    else
        save("startup-done");
    runUntil(delegate, deadline, [] { return false; });
    if (options.screenshotDir.empty()) {
        hylog("hongyue: the headless run has ended; it saved no pictures (--screenshots DIR "
              "saves them)");
    } else {
        hylog("hongyue: the headless run has ended; pictures saved in %s: %s",
            options.screenshotDir.c_str(), saved.empty() ? "none" : saved.c_str());
    }
}

// False (logged) when no window can be opened.
bool runWindowed(const LaunchOptions& options)
{
    if (!WindowModule::run(options.seconds, options.scale)) {
        hylog("hongyue: no window could be opened; running headless");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const LaunchOptions options = LaunchOptions::parse({argv + 1, argv + argc});
    if (options.help) {
        std::fputs(LaunchOptions::usage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(
            stderr, "hongyue: %s (hongyue --help lists the flags)\n", options.error.c_str());
        return 2;
    }
    if (const std::string problem = LaunchSettings::apply(options); !problem.empty()) {
        std::fprintf(stderr, "hongyue: %s\n", problem.c_str());
        return 2;
    }
    // A line costs no system call; what is held is written within 0.1 s, at exit and on a crash.
    Log::setOutput(STDERR_FILENO, Log::Buffering::Held);
    if (options.verbose)
        Log::setTracing(true);
    // One client at a time on a documents folder: a second would write its lists over the
    // first's. Held until the process ends.
    const std::string documents = Paths::documentsDirectory();
    const FolderLock documentsLock(documents);
    if (documentsLock.state() == FolderLock::State::TakenElsewhere) {
        std::fprintf(stderr,
            "hongyue: the documents folder %s is in use by another hongyue; close that one, or "
            "give this one another folder with --documents\n",
            documents.c_str());
        return kFolderInUse;
    }
    if (documentsLock.state() == FolderLock::State::Held)
        AtomicFile::removeLeftOvers(documents, kStoredKinds);
    if (options.outbox)
        Outbox::shared().setFile(Paths::documentsDirectory() + "/outbox.jsonl");

    RunLoop::main().reset(RunLoop::ClockKind::Real);
    // Ctrl+C and kill end the run as closing the window does: the lists are saved on the way out.
    const EndSignals endSignals([] {
        UIApplication::sharedApplication().terminate();
        RunLoop::main().stop();
    });
    hylog("hongyue: documents in %s, resources in %s", Paths::documentsDirectory().c_str(),
        Paths::resourcesDirectory().c_str());
    {
        Orv_IphoneAppDelegate delegate;
        UIApplication::sharedApplication().setDelegate(&delegate);
        const char* display = std::getenv("DISPLAY");
        const bool windowed = !options.headless && display != nullptr && *display != '\0';
        if (!windowed || !runWindowed(options))
            runHeadless(delegate, options);
        UIApplication::sharedApplication().setDelegate(nullptr);
        UIAlertView::dismissAllVisibleAlerts();
    }
    tearDownApplication();
    return 0;
}
