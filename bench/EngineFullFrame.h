#pragma once

// Full frames of drawn views, which register with the engine: each run has one engine over a
// scratch documents folder, and its log lines go nowhere. Header-only, as FullFrame.h.

#include "FullFrame.h"

#include "Foundation/Log.h"
#include "Foundation/Paths.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UINavigationController.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// Drawn views register with the engine, so each run has one over a scratch documents folder.
class EngineFolder {
public:
    EngineFolder()
    {
        char pattern[] = "/tmp/frame-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        Paths::setDocumentsDirectory(dir_);
        Log::setSinkForTesting([](std::string_view) {});
    }
    ~EngineFolder()
    {
        DataEngine::destroyInstance();
        std::filesystem::remove_all(dir_);
    }
    EngineFolder(const EngineFolder&) = delete;
    EngineFolder& operator=(const EngineFolder&) = delete;

private:
    std::string dir_;
};

inline void runFullFrames(benchmark::State& state, const std::function<void(UIWindow&)>& build)
{
    EngineFolder engine;
    FrameWindow frame;
    build(*frame.window);
    measureFullFrames(state, *frame.window);
}

// A screen on top of a navigation controller, as the client shows it; prepare fills the engine
// first. The window holds the screen, so it goes before the engine it is registered with.
template <typename Screen>
void runScreenFrames(benchmark::State& state, void (*prepare)() = nullptr)
{
    runFullFrames(state, [&](UIWindow& window) {
        if (prepare != nullptr)
            prepare();
        window.setRootViewController(
            std::make_shared<UINavigationController>(std::make_shared<Screen>()));
    });
}

// A drawn view made to fill the window, as the panels are measured.
template <typename View> std::shared_ptr<View> fillWindow(UIWindow& window)
{
    auto view = std::make_shared<View>(window.bounds(), nullptr);
    window.addSubview(view);
    return view;
}
