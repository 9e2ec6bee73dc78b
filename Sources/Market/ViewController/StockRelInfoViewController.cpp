#include "Market/ViewController/StockRelInfoViewController.h"

#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScrollView.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/View/StockRelInfoView.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIToolbar.h"

namespace {

constexpr const char* kShanghaiComposite = "SH000001";
// An information page the page table does not have: the button opens nothing.
constexpr int kInformationPage = 12;
constexpr double kInformationWidth = 51;
// The page ends this far above the screen's long side upright (status and navigation bars)
// and above its short side turned (made for a 32-point navigation bar; ours keeps 44).
constexpr double kUprightPageGap = 20 + UINavigationBar::kHeight;
constexpr double kTurnedPageGap = 55 + (UINavigationBar::kHeight - 32);
// The answer's mark of a type-0 comment; any other mark is type 1.
constexpr char kNewestCommentMark = '#';

}  // namespace

StockRelInfoViewController::StockRelInfoViewController() = default;

StockRelInfoViewController::~StockRelInfoViewController() = default;

void StockRelInfoViewController::loadSelfView()
{
    const ScreenExtents screen = screenExtents();
    auto root =
        std::make_shared<UIView>(Rect{0, 0, screen.shortSide, screen.longSide - kUprightPageGap});
    root->setBackgroundColor(UIColor::clear());
    setView(root);

    const Rect page{0, 0, screen.shortSide, screen.longSide - kUprightPageGap};
    scrollview = std::make_shared<ScrollView>(page);
    detailview = std::make_shared<StockRelInfoView>(page, this);
    bView = detailview;
    scrollview->addView(detailview);
    root->addSubview(scrollview);

    chrome_ = std::make_unique<CommentaryChrome>(*this,
        addScreenChrome(*this,
            {.toolbar = ScreenChrome::Toolbar::AtFoot, .strip = ScreenChrome::Strip::AtFoot}),
        toolbar2, "zx_H20.png", kInformationWidth);

    segment = std::make_shared<UISegmentedControl>(std::vector<std::string>{"上一条", "下一条"});
    segment->setFrame({0, 0, 120, 30});
    segment->setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    segment->setMomentary(true);
    segment->setBackgroundColor(UIColor::clear());
    segment->setTintColor(UIColor{0.384f, 0.384f, 0.384f, 1});
    segment->setMultipleTouchEnabled(false);
    segment->addAction(
        this, &StockRelInfoViewController::segmentActionR, UIControlEventValueChanged);
    navigationItem().setRightBarButtonItem(std::make_shared<UIBarButtonItem>(segment));
}

// --- Appearance and turning ---------------------------------------------------------------------

void StockRelInfoViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    resizeViews(m_orientation);
}

void StockRelInfoViewController::willRotateToInterfaceOrientation(
    UIInterfaceOrientation orientation, double)
{
    m_orientation = orientation;
    resizeViews(orientation);
    removeMenuView();
}

void StockRelInfoViewController::resizeViews(UIInterfaceOrientation orientation)
{
    const Rect page = chrome_->turnTo(orientation, {kTurnedPageGap, kUprightPageGap});
    scrollview->setFrame(page);
    detailview->setFrame(page);
}

std::vector<std::shared_ptr<UIView>> StockRelInfoViewController::getShowViews()
{
    return {detailview};
}

void StockRelInfoViewController::removeSelfView()
{
    curinfoid = 0;
}

// --- Requests and answers -----------------------------------------------------------------------

void StockRelInfoViewController::request(int16_t type, int32_t id) const
{
    DataEngine::Instance().requestStockRelInfo(kShanghaiComposite, type, id);
}

void StockRelInfoViewController::segmentActionR(UIControl&)
{
    if (segment->selectedSegmentIndex() == kPrevious)
        preoperation();
    else if (segment->selectedSegmentIndex() == kNext)
        nextoperation();
}

void StockRelInfoViewController::preoperation()
{
    walk(-1);
}

void StockRelInfoViewController::nextoperation()
{
    walk(1);
}

// Standing on no comment yet, either way asks again as the page last asked; a comment before
// the first id (1) is never asked for.
void StockRelInfoViewController::walk(int32_t step)
{
    if (DataEngine::Instance().security().securitystaticlist == nullptr)
        return;
    if (curinfoid == 0) {
        request(int16_t(infotype), curinfoid);
        return;
    }
    const int32_t target = curinfoid + step;
    if (target < 1)
        return;
    request(kCommentById, target);
}

void StockRelInfoViewController::btnAction(UIControl& sender)
{
    if (sender.tag() == int(IndexStrip::Button::Refresh))
        request(int16_t(infotype), curinfoid);
    else if (sender.tag() == int(IndexStrip::Button::Information))
        ScreenNavigator::active().jumpToBrowser(kInformationPage, "");
}

// The mark is one character and only that character is read. A comment asked for by its id
// moves the page to it; the first comment heard while the page stands on none fixes both ids.
void StockRelInfoViewController::responseStockRelInfo(const void* marker)
{
    if (marker == nullptr)
        return;
    infotype =
        *static_cast<const char*>(marker) == kNewestCommentMark ? kNewestComment : kCommentById;
    const ServiceTextState& texts = DataEngine::Instance().serviceTexts();
    if (texts.stk_scontent.empty())
        return;
    if (curinfoid == 0) {
        maxid = texts.stk_sid;
        curinfoid = texts.stk_sid;
    } else if (infotype == kCommentById) {
        curinfoid = texts.stk_sid;
    }
}
