// The tour of the screens: starts the local page server and the local quote server (or uses
// the quote server of --server HOST:PORT), runs the client headless with a fresh documents
// folder during trading hours, walks the scripted path and saves DIR/NN-name.png a step,
// printing each screen's first full draw and a second one with the fresh memory pages each
// touched, and their median and slowest at the end. Exits non-zero when a step cannot be
// reached, an error is logged during a step or a screen renders blank; against --server, a step
// whose data the server does not give is skipped, and so is the rest of the path after it. With
// --update-docs, a walk without faults copies the pictures the README shows into that folder.
// With --without-pictures, the client reads a copy of the resources without their PNG pictures,
// as a damaged installation would hold them: every screen must still be reached, and only the
// log lines about the missing pictures are not held against a step.
// Usage: screen-tour DIR [--server HOST:PORT] [--resources DIR] [--update-docs DOCS]
//        [--without-pictures]
#include "DrawTimes.h"
#include "LogWatch.h"
#include "TourNavigation.h"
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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kLoopStep = 0.05;

struct TourOptions {
    std::string outputDir;
    std::string resourcesDir = "Resources";
    std::optional<std::string> serverHost;
    std::string serverPort;
    std::optional<std::string> docsDir;
    bool withoutPictures = false;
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
        } else if (argument == "--update-docs" && hasValue) {
            options.docsDir = argv[++i];
        } else if (argument == "--without-pictures") {
            options.withoutPictures = true;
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

// The pictures of the shown steps that the README shows: where each was saved, its name there.
using DocPictures = std::vector<std::pair<std::filesystem::path, std::string>>;

// Walks the steps; the number of steps that failed, logged an error or showed nothing.
int walk(const TourOptions& options, Orv_IphoneAppDelegate& delegate, LogWatch& log,
    DocPictures& docPictures, DrawTimes& drawTimes)
{
    HeadlessHost host(options.outputDir);
    TourContext tour{host, delegate,
        [&](double seconds, const std::function<bool()>& done) {
            RunLoop& loop = RunLoop::main();
            const double deadline = loop.now() + seconds;
            while (!delegate.hasTerminated() && !done()) {
                if (loop.now() >= deadline)
                    return false;
                loop.runFor(kLoopStep);
            }
            return !delegate.hasTerminated();
        },
        options.serverHost.has_value()};
    host.launch();
    int faults = 0;
    int number = 0;
    bool pathCut = false;
    for (const TourStep& step : tourSteps()) {
        ++number;
        char name[128];
        std::snprintf(name, sizeof name, "%02d-%s", number, step.name);
        // Each step starts from the screen the one before reached.
        if (pathCut) {
            std::printf("%s: skipped (an earlier step was skipped)\n", name);
            continue;
        }
        closeCommentaryPopUps(tour);
        const StepOutcome outcome = step.reach(tour);
        const std::vector<std::string> errors = log.takeErrors();
        if (outcome == StepOutcome::Skipped) {
            std::printf("%s: skipped (no data from this server)\n", name);
            pathCut = true;
            continue;
        }
        if (outcome == StepOutcome::Failed) {
            std::printf("%s: FAILED, the screen was not reached\n", name);
            ++faults;
            continue;
        }
        if (!errors.empty()) {
            std::printf("%s: FAILED, %zu errors logged, the first: %s\n", name, errors.size(),
                errors.front().c_str());
            ++faults;
        }
        const DrawCost first = fullRedraw(host);
        const DrawCost again = fullRedraw(host);
        drawTimes.add(first, again);
        const bool blank = isBlank(host.surface());
        const bool saved = host.saveScreenshot(name);
        std::printf("%s: %s, first draw %.1f ms (%ld page faults), again %.1f ms (%ld)\n", name,
            blank       ? "BLANK"
                : saved ? "saved"
                        : "NOT SAVED",
            first.milliseconds, first.pageFaults, again.milliseconds, again.pageFaults);
        faults += blank || !saved;
        if (saved && step.docPicture != nullptr)
            docPictures.emplace_back(
                std::filesystem::path(options.outputDir) / (std::string(name) + ".png"),
                step.docPicture);
    }
    return faults;
}

// Copies every file of the resources folder but the PNG pictures into the (empty) folder; false
// when one could not be copied.
bool copyWithoutPictures(const std::filesystem::path& resources, const std::filesystem::path& into)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources, error)) {
        const std::filesystem::path target = into / entry.path().lexically_relative(resources);
        if (entry.is_directory())
            std::filesystem::create_directories(target, error);
        else if (entry.path().extension() != ".png")
            std::filesystem::copy_file(entry.path(), target, error);
        if (error) {
            std::fprintf(stderr, "screen-tour: cannot copy %s: %s\n", entry.path().c_str(),
                error.message().c_str());
            return false;
        }
    }
    return !error;
}

// False when a picture could not be copied.
bool updateDocs(const std::string& docsDir, const DocPictures& pictures)
{
    std::error_code error;
    std::filesystem::create_directories(docsDir, error);
    for (const auto& [saved, docName] : pictures) {
        std::filesystem::copy_file(saved, std::filesystem::path(docsDir) / docName,
            std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            std::fprintf(stderr, "screen-tour: cannot copy %s into %s: %s\n", saved.c_str(),
                docsDir.c_str(), error.message().c_str());
            return false;
        }
        std::printf("screen-tour: %s/%s updated\n", docsDir.c_str(), docName.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<TourOptions> options = parseOptions(argc, argv);
    if (!options) {
        std::fputs(
            "usage: screen-tour DIR [--server HOST:PORT] [--resources DIR] [--update-docs DOCS] "
            "[--without-pictures]\n",
            stderr);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options->outputDir, error);
    char documentsTemplate[] = "/tmp/screen-tour-XXXXXX";
    const char* documents = mkdtemp(documentsTemplate);
    if (error || documents == nullptr) {
        std::fprintf(stderr, "screen-tour: cannot prepare %s or the documents folder\n",
            options->outputDir.c_str());
        return 1;
    }
    Paths::setDocumentsDirectory(documents);
    char picturelessTemplate[] = "/tmp/screen-tour-resources-XXXXXX";
    const char* pictureless = options->withoutPictures ? mkdtemp(picturelessTemplate) : nullptr;
    if (options->withoutPictures &&
        (pictureless == nullptr || !copyWithoutPictures(options->resourcesDir, pictureless))) {
        std::fprintf(stderr, "screen-tour: cannot prepare resources without pictures\n");
        return 1;
    }
    Paths::setResourcesDirectory(pictureless != nullptr ? pictureless : options->resourcesDir);
    Config::Instance().load(Paths::resourcePath("config.plist"), {});

    // Monday 2 March 2026, 10:00 in Shanghai: the markets are open.
    WallClock::setTimeZone("Asia/Shanghai");
    WallClock::setNowForTesting(
        WallClock::fromLocal({.year = 2026, .month = 3, .day = 2, .hour = 10}));

    // The web pages come from the local page server whichever quote server answers.
    QuoteServer quotes;
    PageServer pages;
    if (!options->serverHost)
        installPlausibleAnswers(quotes);
    if ((!options->serverHost && !quotes.start(0)) || !pages.start(0)) {
        std::fputs("screen-tour: the local servers did not start\n", stderr);
        return 1;
    }
    Config::Instance().set(Config::SchedulingServers, {options->serverHost.value_or("127.0.0.1")});
    Config::Instance().set(Config::SchedulingPort,
        {options->serverHost ? options->serverPort : std::to_string(quotes.port())});
    const std::string pageHost = "127.0.0.1:" + std::to_string(pages.port());
    Config::Instance().set(Config::NewsHost, {pageHost});
    Config::Instance().set(Config::CommunityHost, {pageHost});

    RunLoop::main().reset(RunLoop::ClockKind::Real);
    int faults = 0;
    DocPictures docPictures;
    DrawTimes drawTimes;
    LogWatch log(pictureless != nullptr ? Paths::resourcesDirectory() : std::string());
    {
        Orv_IphoneAppDelegate delegate;
        UIApplication::sharedApplication().setDelegate(&delegate);
        faults = walk(*options, delegate, log, docPictures, drawTimes);
        UIApplication::sharedApplication().setDelegate(nullptr);
        UIAlertView::dismissAllVisibleAlerts();
    }
    tearDownApplication();
    quotes.stop();
    pages.stop();
    std::filesystem::remove_all(documents, error);
    if (pictureless != nullptr)
        std::filesystem::remove_all(pictureless, error);
    if (faults == 0 && options->docsDir && !updateDocs(*options->docsDir, docPictures))
        faults = 1;
    drawTimes.printSummary();
    std::printf("screen-tour: %s\n", faults == 0 ? "no step failed" : "some steps failed");
    return faults == 0 ? 0 : 1;
}
