/*
 * Shows a list of ticks and asks the engine for the data behind it. loadSelfView creates the list,
 * and processRefresh reads the engine's current product code and sends its requests as one group.
 * The two clearing methods can be called before the view exists, when they do nothing.
 */
#include "Market/ViewController/PriceVolumeListController.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/PriceVolumeListView.h"
#include "UIKit/UIScreen.h"

namespace {

// Status bar, navigation bar, quote bar, bottom tool bar, index strip and page dots.
constexpr double kHostChrome = 20 + 44 + 45 + 40 + 27 + 7;
constexpr std::size_t kMaxCodeBytes = 128;

}  // namespace

void PriceVolumeListController::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(screen);
    // The chrome comes to 183 points, so a 480-point screen gives the list 297.
    listRowView = std::make_shared<PriceVolumeListView>(
        Rect{0, 0, screen.width, screen.height - kHostChrome}, this);
    listRowView->attachOperation(this);
    bView = listRowView;
    root->addSubview(listRowView);
    setView(root);
    showNavRightBtn();
}

void PriceVolumeListController::processRefresh(bool full)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.futuresProducts().productCode;
    // An empty code or one longer than 128 bytes sends nothing; exactly 128 bytes still passes.
    if (code.empty() || code.size() > kMaxCodeBytes)
        return;
    const SecurityStatic* held = e.security().securitystaticlist.get();
    // The null test comes first, so the code is compared only when a record is held. A matching
    // record with full false leaves out the static request and sends the other two.
    const bool staticNeeded = held == nullptr || held->code != code;
    // The group object must outlive the requests and attachRequest below, so it stays a local
    // until the end of the method. QueueStart::Keep is chosen for requests already queued.
    RequestGroup group(e, QueueStart::Keep);
    if (full || staticNeeded)
        e.requestSecuritySData(code);
    e.requestSecurityDData(code);
    e.requestSecurityMinTrade(
        code, PriceVolumeListView::kNewestTick, PriceVolumeListView::kRequestedTicks);
    e.attachRequest();
}

void PriceVolumeListController::reset()
{
    if (!listRowView)
        return;
    listRowView->clearViewData();
    listRowView->reset();
}

void PriceVolumeListController::removeSelfView()
{
    if (!listRowView)
        return;
    listRowView->reset();
    listRowView->clearViewData();
}

void PriceVolumeListController::didBecomeActive(const Notification&)
{
    // A page whose update flag is off sends nothing on activation. Otherwise the refresh is a full
    // one, so static data is requested even if the held record matches.
    if (!isviewupdate)
        return;
    saveCurDistance();
    processRefresh(true);
}
