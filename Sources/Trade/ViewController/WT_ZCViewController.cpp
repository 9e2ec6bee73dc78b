/*
 * Lays out three captioned figures and a button in two rows, above a grid that takes the height
 * left over the bars. Every position comes from the screen size, and the right column repeats the
 * left one moved by half the width. loadSelfView must run before viewWillAppear, which uses the
 * list view created there and sets its view type on each appearance.
 */
#include "Trade/ViewController/WT_ZCViewController.h"

#include "Trade/View/WTListViewBase.h"
#include "Trade/View/TradeFormStyle.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "Util/ColorConstant.h"

namespace {

// The height of a figure row, the captions' width and the values' left edge.
constexpr double kRow = 35;
constexpr double kCaptionWidth = 80;
// Counted from the left edge of a column, not of the screen, so the right column adds half to it.
constexpr double kValueX = 80;
constexpr double kMargin = 10;
constexpr int kTextSize = 15;
constexpr int kButtonTextSize = 14;
// The navigation bar's, the tool bar's and the status bar's heights under the list.
constexpr double kBarsHeight = 44 + 40 + 20;
constexpr UIColor kListBackground{0.208f, 0.208f, 0.208f, 0.95f};

}  // namespace

void WT_ZCViewController::loadSelfView()
{
    fontSize = kTextSize;
    const Rect screen = UIScreen::mainScreen().bounds();
    const double half = screen.width * 0.5;
    // Leaves a margin at the column's right edge: on a width of 320, half is 160 and a value is
    // 160 - 10 - 80 = 70 wide, spanning 80 to 150 on the left and 240 to 310 on the right.
    const double valueWidth = half - kMargin - kValueX;
    std::shared_ptr<UIView> root = makeRootView();

    const UIColor captionColour = TradeFormStyle::infoText();
    root->addSubview(TradeFormStyle::caption(
        {kMargin, 0, kCaptionWidth, kRow}, "保证金:", kTextSize, captionColour));
    root->addSubview(TradeFormStyle::caption(
        {half + kMargin, 0, kCaptionWidth, kRow}, "可用:", kTextSize, captionColour));
    root->addSubview(TradeFormStyle::caption(
        {kMargin, kRow, kCaptionWidth, kRow}, "当前权益:", kTextSize, captionColour));
    // The values have no colour of their own: the label's default.
    labelBZJ_ =
        TradeFormStyle::caption({kValueX, 0, valueWidth, kRow}, "", kTextSize, UIColor::black());
    labelKY_ = TradeFormStyle::caption(
        {half + kValueX, 0, valueWidth, kRow}, "", kTextSize, UIColor::black());
    labelDQQQ_ =
        TradeFormStyle::caption({kValueX, kRow, valueWidth, kRow}, "", kTextSize, UIColor::black());
    root->addSubview(labelBZJ_);
    root->addSubview(labelKY_);
    root->addSubview(labelDQQQ_);

    btnQueryDetail_ = UIButton::buttonWithType(UIButtonType::Custom);
    // Takes the right half of the second row, which holds no figure; on a width of 320 it spans
    // 220 to 310.
    btnQueryDetail_->setFrame({half + 60, kRow, 90, 30});
    btnQueryDetail_->setBackgroundImage(UIImage::imageNamed("UP-86.png"), UIControlStateNormal);
    btnQueryDetail_->setTitle("详细查询", UIControlStateNormal);
    btnQueryDetail_->titleLabel().setFont(UIFont::boldSystem(kButtonTextSize));
    btnQueryDetail_->setTitleColor(TradeFormStyle::infoText(), UIControlStateNormal);
    btnQueryDetail_->addAction(
        this, &WT_ZCViewController::detailQueryAction, UIControlEventTouchUpInside);
    root->addSubview(btnQueryDetail_);

    // Starts under the two figure rows, at 70. A screen height of 480 leaves 480 - 70 - 104 = 306
    // for the list.
    listView_ = std::make_shared<WTListViewBase>(
        Rect{0, 2 * kRow, screen.width, screen.height - 2 * kRow - kBarsHeight});
    listView_->setBackgroundColor(kListBackground);
    root->addSubview(listView_);

    setView(root);
    installChrome(*root, "资产");
}

void WT_ZCViewController::viewWillAppear(bool animated)
{
    WTViewBaseController::viewWillAppear(animated);
    listView_->setViewType(TradeAssets);
}
