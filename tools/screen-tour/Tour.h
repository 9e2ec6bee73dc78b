#pragma once

#include "StepAsks.h"
#include "TourMarket.h"

#include "Host/HeadlessHost.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Orv_IphoneAppDelegate;
class UIViewController;

// How a step ended: shown (its picture saved), skipped (the server gives no data for it: the walk
// goes on from where the step left it) or failed (the screen could not be reached).
enum class StepOutcome { Shown, Skipped, Failed };

// What a step of the tour works with: the running client, its headless host and the clock.
struct TourContext {
    using RunUntil = RunLoopUntil;

    TourContext(
        HeadlessHost& host, Orv_IphoneAppDelegate& delegate, RunUntil runUntil, bool remoteServer)
        : host(host)
        , delegate(delegate)
        , runUntil(std::move(runUntil))
        , remoteServer(remoteServer)
    {
    }

    HeadlessHost& host;
    Orv_IphoneAppDelegate& delegate;
    RunUntil runUntil;
    // Against a quote server given with --server, which may not hold every answer the local one
    // gives.
    bool remoteServer = false;
    // The securities of the server's market the steps show.
    TourMarket market;

    // What the picture a step leaves must show, beside something: checked once the picture is
    // drawn; a check that does not hold fails the step with its description.
    struct PictureCheck {
        std::string description;
        std::function<bool()> holds;
    };
    std::vector<PictureCheck> pictureChecks;
    void checkPicture(std::string description, std::function<bool()> holds)
    {
        pictureChecks.push_back({std::move(description), std::move(holds)});
    }
    // Run when the step is over (its picture taken, or it was skipped or failed): undoes what
    // the step put into the engine that no screen of the application would leave there.
    std::vector<std::function<void()>> undoAfterStep;

    // What data the step found missing, when it did: the summary of a skipped step says it.
    std::string missing;
    // A step whose data the server did not give (`what` names it): skipped against a remote
    // server, failed against the local one, which gives all.
    StepOutcome missingData(std::string what)
    {
        missing = std::move(what);
        return remoteServer ? StepOutcome::Skipped : StepOutcome::Failed;
    }
    // Runs until the server's data came (`done`), for at most `seconds`: whether it came; longer
    // while an ask of the owners of the records it waits for is still to go (awaitWithOwnAsks).
    bool awaitArrival(
        double seconds, const std::function<bool()>& done, const StepOwners& owners = {})
    {
        return awaitWithOwnAsks(runUntil, seconds, done, owners);
    }
    // For a wait on the server's data (`what` names it): shown when it came, else missing.
    StepOutcome awaitData(std::string what, double seconds, const std::function<bool()>& done,
        const StepOwners& owners = {})
    {
        return awaitArrival(seconds, done, owners) ? StepOutcome::Shown
                                                   : missingData(std::move(what));
    }
    // What the step's picture needs from the server beside its screen (`what` names it), as a
    // last price the chart's range must hold: when it is not there once the step is over, the
    // server did not give the step's data.
    struct NeededData {
        std::string what;
        std::function<bool()> present;
    };
    std::vector<NeededData> neededData;
    void needData(std::string what, std::function<bool()> present)
    {
        // Filled in place: moving a whole record into the vector makes GCC 12 warn falsely.
        NeededData& needed = neededData.emplace_back();
        needed.what = std::move(what);
        needed.present = std::move(present);
    }
    // Shown when every piece of the data the step needs is there, else missing data.
    StepOutcome outcomeOfNeededData()
    {
        for (const NeededData& needed : neededData) {
            if (!needed.present())
                return missingData(needed.what);
        }
        return StepOutcome::Shown;
    }
    // The step on a security of the server's market, or missing data when the server named none
    // (`what` says where the tour looked for it).
    StepOutcome with(const TourSecurity* security, std::string what,
        const std::function<StepOutcome(const TourSecurity&)>& step)
    {
        return security != nullptr ? step(*security) : missingData(std::move(what));
    }

    // What the step's picture shows on top, checked when the picture is taken: the last screen
    // the step waited for or worked on (nameScreen), or what the step names itself. A shown step
    // that names nothing fails, so that no picture is taken on trust.
    struct OnTop {
        std::string description;
        std::function<bool()> holds;
    };
    std::optional<OnTop> onTop;
    // Names the screen as the one the step's picture shows on top, with no alert over it (the
    // last one named holds).
    void nameScreen(const UIViewController* screen);
};

// One step: its name (the picture is NN-name.png) and how to reach its screen from the one
// before, the way a user would.
struct TourStep {
    const char* name;
    std::function<StepOutcome(TourContext&)> reach;
    // The name of its picture under docs/ (which the README shows), when it has one.
    const char* docPicture = nullptr;
    // The step whose screen or data this one starts from: when that one was skipped, so is this.
    const char* startsFrom = nullptr;
};

// The scripted path, in order.
const std::vector<TourStep>& tourSteps();
