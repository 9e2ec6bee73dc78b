// The tour of the screens: starts the local quote and page servers (or uses the quote server of
// --server HOST:PORT), runs the client headless with a fresh documents folder during trading
// hours, walks the scripted path and saves DIR/NN-name.png a step, printing each screen's
// full-redraw time. Exits non-zero when a step cannot be reached or a screen renders blank.
// Usage: screen-tour DIR [--server HOST:PORT] [--resources DIR]
#include "Tour.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Foundation/Config.h"
#include "Foundation/Log.h"
#include "Foundation/Paths.h"
#include "Foundation/RunLoop.h"
#include "Foundation/WallClock.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIWindow.h"
#include "page-server/PageServer.h"
#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr double kLoopStep = 0.05;

struct TourOptions {
    std::string outputDir;
    std::string resourcesDir = "Resources";
    std::optional<std::string> serverHost;
    std::string serverPort;
};

// Nothing when the arguments are not understood.
std::optional<TourOptions> parseOptions(int argc, char** argv)
{
    TourOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--server" && hasValue) {
            const std::string address = argv[++i];
            const size_t colon = address.rfind(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == address.size())
                return std::nullopt;
            options.serverHost = address.substr(0, colon);
            options.serverPort = address.substr(colon + 1);
        } else if (argument == "--resources" && hasValue) {
            options.resourcesDir = argv[++i];
        } else if (options.outputDir.empty() && argument.rfind("--", 0) != 0) {
            options.outputDir = argument;
        } else {
            return std::nullopt;
        }
    }
    if (options.outputDir.empty())
        return std::nullopt;
    return options;
}

void invalidateTree(UIView& view)
{
    view.setNeedsDisplay();
    for (const auto& subview : view.subviews())
        invalidateTree(*subview);
}

// Milliseconds to draw the whole key window again, as when a screen comes back.
double fullRedrawMilliseconds(HeadlessHost& host)
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    if (window == nullptr)
        return 0;
    invalidateTree(*window);
    const auto start = std::chrono::steady_clock::now();
    host.render();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A picture of one colour throughout shows nothing.
bool isBlank(const Surface& picture)
{
    const auto first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!(picture.pixel(x, y) == first))
                return false;
        }
    }
    return true;
}

// Walks the steps; the number of steps that failed or showed nothing.
int walk(const TourOptions& options, Orv_IphoneAppDelegate& delegate)
{
    HeadlessHost host(options.outputDir);
    TourContext tour{host, delegate, [&](double seconds, const std::function<bool()>& done) {
                         RunLoop& loop = RunLoop::main();
                         const double deadline = loop.now() + seconds;
                         while (!delegate.hasTerminated() && !done()) {
                             if (loop.now() >= deadline)
                                 return false;
                             loop.runFor(kLoopStep);
                         }
                         return !delegate.hasTerminated();
                     }};
    host.launch();
    int faults = 0;
    int number = 0;
    for (const TourStep& step : tourSteps()) {
        ++number;
        char name[128];
        std::snprintf(name, sizeof name, "%02d-%s", number, step.name);
        const StepOutcome outcome = step.reach(tour);
        if (outcome == StepOutcome::Skipped) {
            std::printf("%s: skipped (no data from this server)\n", name);
            continue;
        }
        if (outcome == StepOutcome::Failed) {
            std::printf("%s: FAILED, the screen was not reached\n", name);
            ++faults;
            continue;
        }
        const double redraw = fullRedrawMilliseconds(host);
        const bool blank = isBlank(host.surface());
        const bool saved = host.saveScreenshot(name);
        std::printf("%s: %s, full redraw %.1f ms\n", name, blank ? "BLANK" : saved ? "saved" : "NOT SAVED", redraw);
        faults += blank || !saved;
    }
    return faults;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<TourOptions> options = parseOptions(argc, argv);
    if (!options) {
        std::fputs("usage: screen-tour DIR [--server HOST:PORT] [--resources DIR]\n", stderr);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options->outputDir, error);
    char documentsTemplate[] = "/tmp/screen-tour-XXXXXX";
    const char* documents = mkdtemp(documentsTemplate);
    if (error || documents == nullptr) {
        std::fprintf(stderr, "screen-tour: cannot prepare %s or the documents folder\n", options->outputDir.c_str());
        return 1;
    }
    Paths::setDocumentsDirectory(documents);
    Paths::setResourcesDirectory(options->resourcesDir);
    Config::Instance().load(Paths::resourcePath("config.plist"), {});

    // Monday 2 March 2026, 10:00 in Shanghai: the markets are open.
    WallClock::setTimeZone("Asia/Shanghai");
    WallClock::setNowForTesting(WallClock::fromLocal({.year = 2026, .month = 3, .day = 2, .hour = 10}));

    QuoteServer quotes;
    PageServer pages;
    if (options->serverHost) {
        Config::Instance().set(Config::SchedulingServers, {*options->serverHost});
        Config::Instance().set(Config::SchedulingPort, {options->serverPort});
    } else {
        installPlausibleAnswers(quotes);
        if (!quotes.start(0) || !pages.start(0)) {
            std::fputs("screen-tour: the local servers did not start\n", stderr);
            return 1;
        }
        Config::Instance().set(Config::SchedulingServers, {"127.0.0.1"});
        Config::Instance().set(Config::SchedulingPort, {std::to_string(quotes.port())});
        const std::string pageHost = "127.0.0.1:" + std::to_string(pages.port());
        Config::Instance().set(Config::NewsHost, {pageHost});
        Config::Instance().set(Config::CommunityHost, {pageHost});
    }

    RunLoop::main().reset(RunLoop::ClockKind::Real);
    int faults = 0;
    {
        Orv_IphoneAppDelegate delegate;
        UIApplication::sharedApplication().setDelegate(&delegate);
        faults = walk(*options, delegate);
        UIApplication::sharedApplication().setDelegate(nullptr);
        UIAlertView::dismissAllVisibleAlerts();
    }
    tearDownApplication();
    quotes.stop();
    pages.stop();
    std::filesystem::remove_all(documents, error);
    std::printf("screen-tour: %s\n", faults == 0 ? "every step shown" : "some steps failed");
    return faults == 0 ? 0 : 1;
}
