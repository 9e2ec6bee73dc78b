// Full frames of the settings screens (the settings hub, refresh rates, list columns, recommend
// a friend, the about page) on a 320 x 480 window, each on top of a navigation controller as
// the client shows it.

#include "EngineFullFrame.h"

#include "Market/ViewController/AboutPageController.h"
#include "Market/ViewController/FieldsSettingController.h"
#include "Market/ViewController/RecommandController.h"
#include "Market/ViewController/RefreshRateSettings.h"
#include "Market/ViewController/SystemSettingsController.h"
#include "UIKit/UINavigationController.h"

#include <memory>

namespace {

void BM_SettingsHubFrame(benchmark::State& state)
{
    runScreenFrames<SystemSettingsController>(state);
}
BENCHMARK(BM_SettingsHubFrame)->Unit(benchmark::kMillisecond);

void BM_RefreshRatesFrame(benchmark::State& state)
{
    runScreenFrames<RefreshRateSettings>(state);
}
BENCHMARK(BM_RefreshRatesFrame)->Unit(benchmark::kMillisecond);

void BM_ListColumnsFrame(benchmark::State& state)
{
    runScreenFrames<FieldsSettingController>(state);
}
BENCHMARK(BM_ListColumnsFrame)->Unit(benchmark::kMillisecond);

void BM_RecommendFrame(benchmark::State& state)
{
    runScreenFrames<RecommandController>(state);
}
BENCHMARK(BM_RecommendFrame)->Unit(benchmark::kMillisecond);

void BM_AboutPageFrame(benchmark::State& state)
{
    runScreenFrames<AboutPageController>(state);
}
BENCHMARK(BM_AboutPageFrame)->Unit(benchmark::kMillisecond);

}  // namespace
