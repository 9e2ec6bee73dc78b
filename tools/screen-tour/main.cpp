// The tour of the screens: starts the local page server and the local quote server (or uses
// the quote server of --server HOST:PORT), runs the client headless with a fresh documents
// folder during trading hours, walks the scripted path and saves DIR/NN-name.png a step, then
// prints each screen's first full draw and its typical redraw (the median of three) with the
// fresh memory pages each touched, and their median and slowest at the end, with the resident memory after start-up,
// after the last step and at its highest. Exits non-zero when a step cannot be reached, an
// error is logged during a step, a screen renders blank, a picture does not show the screen its
// step names on top or fails a check its step asked for; a step whose data the server does not
// give is skipped, saying which data (against the local server, which gives all, it fails), and
// so is a step that starts from a skipped one; the walk goes on from where it left, and the
// summary names the skipped steps. With
// --update-docs, a walk without faults copies the pictures the README shows into that folder.
// With --without-pictures, the client reads a copy of the resources without their PNG pictures,
// as a damaged installation would hold them: every screen must still be reached, and only the
// log lines about the missing pictures are not held against a step.
// --skip-step NAME takes a step as skipped without running it, as a server without its data would.
// Usage: screen-tour DIR [--server HOST:PORT] [--resources DIR] [--update-docs DOCS]
//        [--without-pictures] [--skip-step NAME]...
#include "DrawTimes.h"
#include "LogWatch.h"
#include "ParsedAnswers.h"
#include "ResidentMemory.h"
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

#include <algorithm>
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
    // Steps taken as skipped without being run, as when a server gives no data for them: the
    // steps after them must still be reached.
    std::vector<std::string> skippedSteps;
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
        } else if (argument == "--skip-step" && hasValue) {
            options.skippedSteps.emplace_back(argv[++i]);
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

// What became of one step: how it ended, and for a shown step its picture and every fault found
// in it (an error logged, a picture of one colour, the step's screen not on top, a check the step
// asked for that did not hold).
struct StepReport {
    std::string step;  // the step's name
    std::string name;  // NN-name, the picture's name
    StepOutcome outcome = StepOutcome::Shown;
    // Why a skipped step was skipped: the data missing, or the skipped step it starts from.
    std::string skippedFor;
    std::vector<std::string> faults;
    bool saved = false;
    // Taken again after the next draw: the first was taken in the turn an answer was parsed.
    bool retaken = false;
    // The screen drawn whole, the first time after the step and again (ScreenTiming::Costs).
    DrawCost firstDraw, redraw;

    bool failed() const
    {
        return outcome == StepOutcome::Failed || !faults.empty() ||
            (outcome == StepOutcome::Shown && !saved);
    }
};

// The tour's hold on the running client: the host, the step's context and the answers parsed.
struct Walk {
    const TourOptions& options;
    HeadlessHost& host;
    TourContext& tour;
    LogWatch& log;
    ParsedAnswers& answers;
};

// Saves the picture of the screen the step left, as the phone would draw it now; a picture taken
// in the turn an answer was parsed is taken again after the next draw, so that it shows what the
// answer brought. The screen is timed drawn whole only after the picture (ScreenTiming).
void takePicture(Walk& walk, StepReport& report)
{
    ScreenTiming timing(walk.host);
    if (walk.answers.parsedThisTurn()) {
        walk.tour.runUntil(kLoopStep, [] { return false; });
        // The commentary pop-up may have come in that turn too; no step's picture is of it.
        closeCommentaryPopUps(walk.tour);
        report.retaken = true;
    }
    report.saved = walk.host.saveScreenshot(report.name);
    if (isBlank(walk.host.surface()))
        report.faults.emplace_back("the picture shows nothing (one colour)");
    const std::optional<TourContext::OnTop>& onTop = walk.tour.onTop;
    if (!onTop)
        report.faults.emplace_back("the step names nothing its picture shows on top");
    else if (!onTop->holds())
        report.faults.push_back("the picture does not show " + onTop->description + " on top");
    for (const TourContext::PictureCheck& check : walk.tour.pictureChecks) {
        if (!check.holds())
            report.faults.push_back("the picture does not show " + check.description);
    }
    const ScreenTiming::Costs costs = timing.time();
    report.firstDraw = costs.first;
    report.redraw = costs.again;
}

// Why the step is not to be run, when it is not: named by --skip-step, or it starts from a step
// that was skipped. Empty when it is to run.
std::string reasonToSkip(
    const Walk& walk, const TourStep& step, const std::vector<StepReport>& before)
{
    const std::vector<std::string>& skipped = walk.options.skippedSteps;
    if (std::find(skipped.begin(), skipped.end(), step.name) != skipped.end())
        return "named by --skip-step";
    if (step.startsFrom == nullptr)
        return {};
    const auto from = std::find_if(before.begin(), before.end(),
        [&](const StepReport& report) { return report.step == step.startsFrom; });
    if (from != before.end() && from->outcome == StepOutcome::Skipped)
        return "it starts from " + from->name + ", which was skipped";
    return {};
}

StepReport runStep(Walk& walk, const TourStep& step, const std::vector<StepReport>& before)
{
    StepReport report;
    char name[128];
    std::snprintf(name, sizeof name, "%02d-%s", int(before.size()) + 1, step.name);
    report.step = step.name;
    report.name = name;
    report.skippedFor = reasonToSkip(walk, step, before);
    if (!report.skippedFor.empty()) {
        report.outcome = StepOutcome::Skipped;
        return report;
    }
    // Each step starts from the screen the one before left.
    closeCommentaryPopUps(walk.tour);
    walk.tour.pictureChecks.clear();
    walk.tour.neededData.clear();
    walk.tour.missing.clear();
    walk.tour.onTop.reset();
    report.outcome = step.reach(walk.tour);
    if (report.outcome == StepOutcome::Shown)
        report.outcome = walk.tour.outcomeOfNeededData();
    if (report.outcome == StepOutcome::Skipped)
        report.skippedFor = "no data from this server: " + walk.tour.missing;
    // The commentary pop-up may have come meanwhile; no step's picture is of it.
    closeCommentaryPopUps(walk.tour);
    const std::vector<std::string> errors = walk.log.takeErrors();
    if (report.outcome == StepOutcome::Shown) {
        if (!errors.empty())
            report.faults.push_back(
                std::to_string(errors.size()) + " errors logged, the first: " + errors.front());
        takePicture(walk, report);
    }
    for (const auto& undo : walk.tour.undoAfterStep)
        undo();
    walk.tour.undoAfterStep.clear();
    return report;
}

void printStep(const StepReport& report)
{
    switch (report.outcome) {
    case StepOutcome::Skipped:
        std::printf("%s: skipped (%s)\n", report.name.c_str(), report.skippedFor.c_str());
        return;
    case StepOutcome::Failed:
        std::printf("%s: FAILED, the screen was not reached\n", report.name.c_str());
        return;
    case StepOutcome::Shown: break;
    }
    std::printf("%s: %s%s, first draw %.1f ms (%ld page faults), again %.1f ms (%ld)\n",
        report.name.c_str(), report.saved ? "saved" : "NOT SAVED",
        report.retaken ? " (after the next draw)" : "", report.firstDraw.milliseconds,
        report.firstDraw.pageFaults, report.redraw.milliseconds, report.redraw.pageFaults);
    for (const std::string& fault : report.faults)
        std::printf("%s: FAILED, %s\n", report.name.c_str(), fault.c_str());
}

// One line of counts, then the skipped and the failed steps by name: a skipped step is no fault,
// but a walk that shows less than the path must say so, and a log cut in its middle must still
// say which steps failed.
void printSummary(const std::vector<StepReport>& reports)
{
    int shown = 0, skipped = 0, failed = 0;
    std::string skippedNames, failedNames;
    for (const StepReport& report : reports) {
        if (report.failed()) {
            ++failed;
            failedNames += " " + report.name;
        } else if (report.outcome == StepOutcome::Skipped) {
            ++skipped;
        } else {
            ++shown;
        }
        if (report.outcome == StepOutcome::Skipped)
            skippedNames += " " + report.name;
    }
    std::printf("screen-tour: %zu steps: %d shown, %d skipped, %d failed\n", reports.size(), shown,
        skipped, failed);
    if (skipped > 0)
        std::printf("screen-tour: skipped:%s\n", skippedNames.c_str());
    if (failed > 0)
        std::printf("screen-tour: failed:%s\n", failedNames.c_str());
}

// Walks the steps; the number of steps that failed, logged an error or showed nothing.
int walk(const TourOptions& options, Orv_IphoneAppDelegate& delegate, LogWatch& log,
    DocPictures& docPictures, DrawTimes& drawTimes)
{
    HeadlessHost host(options.outputDir);
    ParsedAnswers answers;
    TourContext tour(
        host, delegate,
        [&](double seconds, const std::function<bool()>& done) {
            RunLoop& loop = RunLoop::main();
            const double deadline = loop.now() + seconds;
            while (!delegate.hasTerminated() && !done()) {
                if (loop.now() >= deadline)
                    return false;
                answers.beginTurn();
                loop.runFor(kLoopStep);
            }
            return !delegate.hasTerminated();
        },
        options.serverHost.has_value());
    host.launch();
    Walk walk{options, host, tour, log, answers};
    std::vector<StepReport> reports;
    double afterStartup = 0;
    for (const TourStep& step : tourSteps()) {
        reports.push_back(runStep(walk, step, reports));
        const StepReport& report = reports.back();
        printStep(report);
        // The first step waits for the start-up data.
        if (reports.size() == 1)
            afterStartup = residentMegabytes();
        if (report.saved)
            drawTimes.add(report.firstDraw, report.redraw);
        if (report.saved && !report.failed() && step.docPicture != nullptr)
            docPictures.emplace_back(
                std::filesystem::path(options.outputDir) / (report.name + ".png"), step.docPicture);
    }
    printSummary(reports);
    std::printf("screen-tour: resident memory %.1f MB after start-up, %.1f MB after the last "
                "step, %.1f MB at its highest\n",
        afterStartup, residentMegabytes(), residentHighWaterMegabytes());
    return int(std::count_if(
        reports.begin(), reports.end(), [](const StepReport& report) { return report.failed(); }));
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
    // A step's line is written as the step ends, also into a file or a pipe, so that it stands
    // beside the client's log lines of its step and beside its picture as it is saved.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::optional<TourOptions> options = parseOptions(argc, argv);
    if (!options) {
        std::fputs(
            "usage: screen-tour DIR [--server HOST:PORT] [--resources DIR] [--update-docs DOCS] "
            "[--without-pictures] [--skip-step NAME]...\n",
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
    if (const std::string problem =
            Config::Instance().load(Paths::resourcePath("config.plist"), {});
        !problem.empty()) {
        std::fprintf(stderr, "screen-tour: %s\n", problem.c_str());
        return 1;
    }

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
