#include "DrawTimes.h"

#include "Graphics/PixelBlocks.h"
#include "Host/HeadlessHost.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIWindow.h"
#include "UIKit/ViewPicture.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The views of the tree, the hidden ones and those below them too.
void collectTree(UIView& view, std::vector<std::shared_ptr<UIView>>& views)
{
    views.push_back(view.shared_from_this());
    for (const auto& subview : view.subviews())
        collectTree(*subview, views);
}

std::vector<std::shared_ptr<UIView>> keyWindowTree()
{
    std::vector<std::shared_ptr<UIView>> views;
    if (UIWindow* window = UIApplication::sharedApplication().keyWindow())
        collectTree(*window, views);
    return views;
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

// The views given invalidated first, the frame the host draws then.
DrawCost timedRender(HeadlessHost& host, const std::vector<std::shared_ptr<UIView>>& invalidated)
{
    for (const auto& view : invalidated)
        view->setNeedsDisplay();
    const long faults = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    host.render();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), minorFaults() - faults};
}

}  // namespace

ScreenTiming::ScreenTiming(HeadlessHost& host)
    : host_(host)
{
    for (auto& view : keyWindowTree()) {
        if (!view->needsDisplay())
            drawnBefore_.push_back(std::move(view));
    }
    pictureDraw_ = timedRender(host_, {});
}

ScreenTiming::Costs ScreenTiming::time()
{
    // What each view showed in the picture: its pixels, and whether it was hidden (a drawing may
    // hide a subview, as the quote bar's hides its price arrow).
    struct Shown {
        ViewPicture picture;
        bool hidden;
    };
    const std::vector<std::shared_ptr<UIView>> tree = keyWindowTree();
    // The copies' memory is given back once they are put back: the application keeps the
    // idle picture memory it had, and later screens draw into as much of it.
    const size_t idlePictureBytes = PixelBlocks::keptBytes();
    std::vector<Shown> shown;
    shown.reserve(tree.size());
    for (const auto& view : tree)
        shown.push_back({view->picture().copy(), view->isHidden()});
    const DrawCost rest = timedRender(host_, drawnBefore_);
    std::array<DrawCost, 3> redraws{
        timedRender(host_, tree), timedRender(host_, tree), timedRender(host_, tree)};
    std::sort(redraws.begin(), redraws.end(),
        [](const DrawCost& a, const DrawCost& b) { return a.milliseconds < b.milliseconds; });
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->restorePicture(std::move(shown[i].picture));
        if (tree[i]->isHidden() != shown[i].hidden)
            tree[i]->setHidden(shown[i].hidden);
    }
    PixelBlocks::releaseIdle(idlePictureBytes);
    return {
        {pictureDraw_.milliseconds + rest.milliseconds, pictureDraw_.pageFaults + rest.pageFaults},
        redraws[1]};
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
