#include "DrawTimes.h"

#include "Host/HeadlessHost.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

void invalidateTree(UIView& view)
{
    view.setNeedsDisplay();
    for (const auto& subview : view.subviews())
        invalidateTree(*subview);
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

DrawCost fullRedraw(HeadlessHost& host)
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    if (window == nullptr)
        return {};
    invalidateTree(*window);
    const long faults = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    host.render();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), minorFaults() - faults};
}

DrawCost typicalRedraw(HeadlessHost& host)
{
    std::array<DrawCost, 3> draws{fullRedraw(host), fullRedraw(host), fullRedraw(host)};
    std::sort(draws.begin(), draws.end(),
        [](const DrawCost& a, const DrawCost& b) { return a.milliseconds < b.milliseconds; });
    return draws[1];
}

void DrawTimes::add(const DrawCost& first, const DrawCost& again)
{
    firsts_.push_back(first.milliseconds);
    agains_.push_back(again.milliseconds);
    firstFaults_ += first.pageFaults;
    faultingScreens_ += first.pageFaults > 0;
}

void DrawTimes::printSummary() const
{
    if (firsts_.empty())
        return;
    std::printf("screen-tour: %zu screens, first draw median %.2f ms (max %.1f), %d of them "
                "touching %ld fresh pages; drawn again median %.2f ms, max %.2f ms\n",
        firsts_.size(), median(firsts_), *std::max_element(firsts_.begin(), firsts_.end()),
        faultingScreens_, firstFaults_, median(agains_),
        *std::max_element(agains_.begin(), agains_.end()));
}
