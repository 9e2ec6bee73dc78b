/*
 * Lets the user rearrange the home screen's function buttons by dragging icons from a grid onto a
 * bar. The edits are made on two parallel vectors, image names and tags, copied from the engine's
 * settings, and the bar's buttons are rebuilt from them after each change. A drag runs from touch
 * down through the drag actions, which work out the slot under the icon, to touch up, which
 * applies it. The engine gets the result only in saveAction; removing the screen copies the
 * engine's list back over the edits.
 */
#include "Market/ViewController/HPFuncIconViewController.h"

#include "Market/CustomClasses/PolygonView.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/ViewController/HomeFunctions.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/CustomClasses/ScreenId.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITouch.h"
#include "Util/Util.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr const char* kTitle = "首页功能图标设置";
constexpr double kIconWidth = 62;
constexpr double kIconHeight = 70;
constexpr double kRowGap = 8;
constexpr double kGridTop = 25;
constexpr int kColumns = 4;
constexpr double kBarHeight = 44;
constexpr double kNavigationBarHeight = 44;
constexpr double kSlotRowGap = 5;
constexpr double kIconTitleSize = 12;

struct GridFunction {
    const char* image;
    int32_t tag;
};
// Position in this table is position in the grid, and getIndexByButtonTag finds the way back from
// an icon's tag. The tags must stay unique, because that search stops at the first match.
constexpr std::array<GridFunction, 14> kGrid = {{
    {"pdtSHSP.png", 1501},
    {"pdtZZSP.png", 1502},
    {"pdtDLSP.png", 1503},
    {"pdtStock.png", 1504},
    {"qqsp.png", 1025},
    {"zqsc.png", 1024},
    {"jpzx.png", 1016},
    {"zhgl.png", 1018},
    {"qqzs.png", 1005},
    {"sczs.png", 1003},
    {"whsc.png", 1011},
    {"pdtSHGolden.png", 1506},
    {"pdtMetal.png", 1507},
    {"pdtIndex.png", 1505},
}};

UIColor grey(float level)
{
    return UIColor{level, level, level, 0.8f};
}

// A grid icon that follows the finger: each move shifts it by the finger's own movement.
class DraggableTile : public FunctionTileButton {
public:
    using FunctionTileButton::FunctionTileButton;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override
    {
        if (!touches.empty() && superview() != nullptr) {
            // Both positions are read in the superview's coordinates: the tile moves with the
            // finger, so its own coordinates would shift under the readings.
            const Point now = touches.front()->locationInView(superview());
            const Point before = touches.front()->previousLocationInView(superview());
            const Point c = center();
            setCenter({c.x + now.x - before.x, c.y + now.y - before.y});
        }
        // The base class comes after the move, so that a drag action sent from it finds the new
        // centre, from which sendAction chooses the slot.
        FunctionTileButton::touchesMoved(touches, event);
    }
};

}  // namespace

HPFuncIconViewController::HPFuncIconViewController()
{
    const DataEngine& engine = DataEngine::Instance();
    bottomImgArray = engine.settings().mainPageBtnNameArray;
    bottomTagArray = engine.settings().mainPageBtnTagArray;
}

void HPFuncIconViewController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto root = std::make_shared<UIView>(app);
    auto background = std::make_shared<UIImageView>(UIScreen::mainScreen().bounds());
    background->setImage(UIImage::imageNamed("MM_BG.png"));
    root->addSubview(background);

    auto hint = std::make_shared<UILabel>(Rect{0, 0, app.width, kGridTop});
    hint->setBackgroundColor(UIColor::clear());
    hint->setTextColor(UIColor{0.667f, 0.667f, 0.667f, 1});
    hint->setFont(UIFont::boldSystem(16));
    hint->setTextAlignment(TextAlignment::Center);
    hint->setText("请将所要显示的功能图标拖进底部区域");
    root->addSubview(hint);

    polygonV = std::make_shared<PolygonView>(
        Rect{5, app.height - kNavigationBarHeight - kBarHeight, app.width - 10, kBarHeight}, this);
    polygonV->setBackgroundColor(UIColor::clear());
    // The slots are subviews of the bar but begin above its top edge, so clipping would cut them
    // off.
    polygonV->setClipsToBounds(false);
    polygonV->setFillColor(grey(0.471f), grey(0.208f));
    polygonV->setBorderColor(grey(0.227f), grey(0.388f), grey(0.184f), grey(0.184f));
    polygonV->setPolygonType(PolygonType::Trapezoid);
    polygonV->setEnableGradiant(true);
    root->addSubview(polygonV);

    setView(root);
    setTitle(kTitle);
    titleC->setTitleText(kTitle);
    showNavRightSaveBtn();
    // The icons are added to view(), so setView must have run before this call; the slots after
    // them are laid out from the frame of polygonV.
    setDragItemsIconBtn();
    showBtnIconInBottomRegion();
}

Rect HPFuncIconViewController::getButtonFrameByIndex(int index) const
{
    if (index < 0)
        return {};
    const double width = UIScreen::mainScreen().bounds().width;
    // An icon has this gap on both sides, so neighbours stand two gaps apart. On a screen 320 wide
    // it is trunc((320 - 248) / 8) = 9, and index 5 (column 1, row 1) lands at x 9 + 80 = 89, y 25
    // + 78 = 103.
    const double gap = std::trunc((width - kColumns * kIconWidth) / (2 * kColumns));
    return {std::trunc(gap + (index % kColumns) * (2 * gap + kIconWidth)),
        std::trunc(kGridTop + (index / kColumns) * (kRowGap + kIconHeight)), kIconWidth,
        kIconHeight};
}

// A static copy under each icon keeps the place visible while the icon is dragged away.
void HPFuncIconViewController::setDragItemsIconBtn()
{
    for (size_t i = 0; i < kGrid.size(); ++i) {
        const Rect frame = getButtonFrameByIndex(int(i));
        auto placeholder = std::make_shared<FunctionTileButton>(
            frame, kGrid[i].image, int(kGrid.size()) + kGrid[i].tag);
        placeholder->setTitle(Util::getTitleByTag(kGrid[i].tag).value_or(""), UIControlStateNormal);
        placeholder->titleLabel().setFont(UIFont::boldSystem(kIconTitleSize));
        view()->addSubview(placeholder);

        auto icon = std::make_shared<DraggableTile>(frame, kGrid[i].image, kGrid[i].tag);
        icon->titleLabel().setFont(UIFont::boldSystem(kIconTitleSize));
        icon->addAction(this, &HPFuncIconViewController::sendTouchDown, UIControlEventTouchDown);
        icon->addAction(this, &HPFuncIconViewController::sendAction,
            UIControlEventTouchDragInside | UIControlEventTouchDragOutside);
        icon->addAction(this, &HPFuncIconViewController::sendTouchUp, UIControlEventTouchUpInside);
        view()->addSubview(icon);
        gridIcons_.push_back(icon);
    }
}

int HPFuncIconViewController::getIndexByButtonTag(int tag) const
{
    for (size_t i = 0; i < kGrid.size(); ++i) {
        if (kGrid[i].tag == tag)
            return int(i);
    }
    return -1;
}

int HPFuncIconViewController::checkBtnTagIsExist(int tag) const
{
    // The index found here also fits the two slot vectors, because the buttons are made in their
    // order and rebuilt after each change.
    for (size_t i = 0; i < btnArray.size(); ++i) {
        if (btnArray[i]->tag() == tag)
            return int(i);
    }
    return -1;
}

void HPFuncIconViewController::clearBottomRegion()
{
    // The bar holds the buttons as subviews too, so emptying the array alone would leave the old
    // icons on screen.
    for (const auto& button : btnArray)
        button->removeFromSuperview();
    btnArray.clear();
}

// The slots stand in one row inside the bar, rising above it.
void HPFuncIconViewController::showBtnIconInBottomRegion()
{
    const Rect bar = polygonV->frame();
    // The vectors are read as pairs, so the shorter one sets the number of slots. An empty list
    // still counts as one slot in the layout, which keeps the gap from being divided by zero.
    const size_t count = std::min(bottomImgArray.size(), bottomTagArray.size());
    const double slots = double(std::max<size_t>(count, 1));
    const double margin = std::trunc(bar.height * 0.5 + 3);
    const double top = std::trunc(bar.height - kIconHeight - kSlotRowGap);
    // For a bar 310 by 44 with four slots, margin is 25, top is 44 - 70 - 5 = -31 and the gap is
    // trunc((310 - 50 - 248) / 4) = 3, which puts the slots at x 25, 90, 155 and 220.
    const double gap = std::trunc((bar.width - 2 * margin - slots * kIconWidth) / slots);
    for (size_t i = 0; i < count; ++i) {
        const double x = double(i % size_t(slots)) * (gap + kIconWidth) + margin;
        const double y = double(i / size_t(slots)) * (kSlotRowGap + kIconHeight) + top;
        auto slot = std::make_shared<FunctionTileButton>(
            Rect{x, y, kIconWidth, kIconHeight}, bottomImgArray[i], bottomTagArray[i]);
        slot->titleLabel().setFont(UIFont::boldSystem(kIconTitleSize));
        polygonV->addSubview(slot);
        btnArray.push_back(slot);
    }
}

int HPFuncIconViewController::calcCurPosIndex(Point point) const
{
    const Rect bar = polygonV->frame();
    // The catch area is twice as high as the bar and reaches half a bar height above and below it,
    // so a drop need not be exact.
    const Rect target{bar.x, bar.y - bar.height * 0.5, bar.width, bar.height * 2};
    if (!target.contains(point))
        return -1;
    // With a bar 44 high the left inset is 44: x 150 gives trunc(106 / 62) = 1, and x 300 gives 4,
    // which is cut to 3 when there are four slots. An empty bar gives 0, which showDragBtn then
    // refuses because it has no slot to fill.
    const int slot = std::max(0, int(std::trunc((point.x - target.height * 0.5) / kIconWidth)));
    const int count = int(btnArray.size());
    return slot < count ? slot : std::max(count - 1, 0);
}

void HPFuncIconViewController::showDragBtn(int slot, int gridIndex)
{
    const int slots = int(std::min(bottomImgArray.size(), bottomTagArray.size()));
    if (gridIndex < 0 || gridIndex >= int(kGrid.size()) || slot < 0 || slot >= slots)
        return;
    const int32_t tag = kGrid[size_t(gridIndex)].tag;
    const int existing = checkBtnTagIsExist(tag);
    // A function new to the bar overwrites the slot, and the one that stood there drops out. One
    // already present trades places instead, so the drop makes no duplicate; on its own slot it
    // changes nothing.
    if (existing < 0) {
        bottomImgArray[size_t(slot)] = kGrid[size_t(gridIndex)].image;
        bottomTagArray[size_t(slot)] = tag;
    } else {
        std::swap(bottomImgArray[size_t(slot)], bottomImgArray[size_t(existing)]);
        std::swap(bottomTagArray[size_t(slot)], bottomTagArray[size_t(existing)]);
    }
    clearBottomRegion();
    showBtnIconInBottomRegion();
}

void HPFuncIconViewController::sendTouchDown(UIControl& sender)
{
    // Without a drag the slot stays -1 and showDragBtn refuses it on release, so a plain tap
    // leaves the bar as it is.
    mCurReplaceIdx = -1;
    mCurSelIndex = -1;
    view()->bringSubviewToFront(&sender);
}

void HPFuncIconViewController::sendAction(UIControl& sender)
{
    // The icon's centre, not the finger, chooses the slot. The border is redrawn only when the
    // icon enters or leaves the catch area, not on each move.
    mCurReplaceIdx = calcCurPosIndex(sender.center());
    if ((mCurReplaceIdx != -1) != barHighlighted_)
        setBarHighlight(mCurReplaceIdx != -1);
}

void HPFuncIconViewController::sendTouchUp(UIControl& sender)
{
    mCurSelIndex = getIndexByButtonTag(sender.tag());
    if (mCurSelIndex >= 0) {
        // The icon goes back to its grid place whether or not it was dropped on the bar.
        sender.setFrame(getButtonFrameByIndex(mCurSelIndex));
        showDragBtn(mCurReplaceIdx, mCurSelIndex);
        mCurReplaceIdx = -1;
        mCurSelIndex = -1;
    }
    setBarHighlight(false);
}

void HPFuncIconViewController::setBarHighlight(bool highlight)
{
    barHighlighted_ = highlight;
    polygonV->setHighlightBorder(highlight);
    polygonV->setNeedsDisplay();
}

void HPFuncIconViewController::resetSlots()
{
    const DataEngine& engine = DataEngine::Instance();
    bottomImgArray = engine.settings().mainPageBtnNameArray;
    bottomTagArray = engine.settings().mainPageBtnTagArray;
    if (polygonV) {
        clearBottomRegion();
        showBtnIconInBottomRegion();
    }
}

void HPFuncIconViewController::removeSelfView()
{
    resetSlots();
}

// The edits become the engine's list; the home screen rebuilds its buttons and stores the list.
void HPFuncIconViewController::saveAction(UIControl&)
{
    DataEngine& engine = DataEngine::Instance();
    engine.chooseMainPageButtons(bottomImgArray, bottomTagArray);
    // With no navigator or no home screen the cast yields null, and the engine has to store the
    // list itself.
    ScreenNavigator* navigator = ScreenNavigator::current();
    if (auto* home = dynamic_cast<OrvMainScreenController*>(
            navigator ? navigator->screenIn(ScreenId::Home) : nullptr))
        home->setTopItems();
    else
        engine.saveMainPageBtnList();
}
