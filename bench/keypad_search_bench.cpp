// Full frames of the security search on a 320 x 480 window: the keypad with its field, a page
// of matches and the keyboard up, and the search result list, each on top of a navigation
// controller as the client shows it.

#include "EngineFullFrame.h"

#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/OrvSecurityQueryController.h"
#include "UIKit/UINavigationController.h"
#include "support/EngineInternals.h"

#include <memory>
#include <string>

namespace {

constexpr int kMatches = 20;

// A page of matches in the engine's search list, a few of them own stocks.
void holdMatches()
{
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::queries(engine).securityQueryData.clear();
    for (int i = 0; i < kMatches; ++i) {
        auto match = std::make_shared<QueryDataID>();
        match->code = "SH60" + std::to_string(1000 + i * 7);
        match->name = i % 2 == 0 ? "浦发银行" : "贵州茅台";
        match->type = 3;
        EngineInternals::queries(engine).securityQueryData.push_back(match);
    }
    EngineInternals::settings(engine).selfselstocklist = {"SH601007", "SH601021"};
}

template <typename Screen> void runSearchFrames(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdMatches();
        window.setRootViewController(
            std::make_shared<UINavigationController>(std::make_shared<Screen>()));
        RunLoop::main().advance(1);
    });
}

void BM_KeypadFrame(benchmark::State& state)
{
    runSearchFrames<KeypadController>(state);
}
BENCHMARK(BM_KeypadFrame)->Unit(benchmark::kMillisecond);

void BM_SearchResultListFrame(benchmark::State& state)
{
    runSearchFrames<OrvSecurityQueryController>(state);
}
BENCHMARK(BM_SearchResultListFrame)->Unit(benchmark::kMillisecond);

}  // namespace
