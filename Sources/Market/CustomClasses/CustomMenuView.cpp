/*
 * Lays out the menu's cells, draws the lines between them and turns taps into item indexes for the
 * delegate. placeCells rebuilds the icons and buttons from the title and icon arrays and hands
 * what does not fit to the overflow list, whose rows are mapped back to indexes in the same
 * numbering. Taps go through a short delay on the main run loop before they act. The menu and the
 * overflow list take turns: opening the list moves the menu to its hidden position, and closing it
 * brings the menu back, while picking a row leaves the menu where it is.
 */
#include "Market/CustomClasses/CustomMenuView.h"

#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/CustomMenuMoreList.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIPopUpLayer.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewAnimation.h"
#include "UIKit/UIWindow.h"
#include "Market/CustomClasses/Gdip.h"

#include <cmath>

namespace {

constexpr UIColor kBorderGrey{0.5f, 0.5f, 0.5f, 1};
constexpr UIColor kLayerBorderDefault = UIColor::black();
constexpr double kCornerRadius = 10;
constexpr double kBorderWidth = 2.5;
constexpr float kGridLineWidth = 1.1f;
constexpr double kInset = 4;
constexpr double kMenuMoveSeconds = 0.3;
constexpr double kMoreListMoveSeconds = 0.2;

// A cell whose title sits at its bottom edge, under the cell's icon.
class BottomTitleButton : public UIButton {
public:
    using UIButton::UIButton;
    void layoutSubviews() override
    {
        // The title gets just the height its text needs, across the full width: in a button 61
        // tall with a 17-point line it starts at y 44.
        const double lineHeight = titleLabel().sizeThatFits(bounds().size()).height;
        titleLabel().setFrame({0, bounds().height - lineHeight, bounds().width, lineHeight});
    }
};

int cut(double value)
{
    return static_cast<int>(value);
}

}  // namespace

CustomMenuView::CustomMenuView(const Rect& frame, ViewBaseController* controller)
    : GridMenuView(frame, controller)
{
    moreList_ = std::make_shared<CustomMenuMoreList>(
        [this, alive = lifetime()](int row) {
            // The list is held by a shared pointer and its callbacks capture a bare this, so each
            // one first checks that the menu still exists.
            if (alive.expired()) {
                return;
            }
            // Hidden before the owner hears of it, which may drop the menu.
            hiddenMoreMenuView(true);
            // Rows count from 0 while the list begins at item 11, so row 0 reports 11 and row 2
            // reports 13. Nothing may touch the menu after this call.
            if (CustomMenuOperation* operation = operation_.get()) {
                operation->menuItemClick(this, row + kMaxCells - 1);
            }
        },
        [this, alive = lifetime()] {
            if (!alive.expired()) {
                hiddenMoreMenuView(true);
                showMenuView(false);
            }
        });
    // Both positions start at the frame's own origin, so showing or removing the menu moves it
    // nowhere until the owner sets them.
    m_MenuShowPt = frame.origin();
    m_MenuHidePt = frame.origin();
    styleFrame();
}

// The overflow list lives in the window's pop-up layer, which does not belong to the menu.
CustomMenuView::~CustomMenuView()
{
    moreList_->panel()->removeFromSuperview();
}

void CustomMenuView::setMenuItemsArray(std::vector<std::string> titles)
{
    menuItemsArray = std::move(titles);
    // The list's rows are drawn from both arrays, so a change to either empties it until
    // placeCells fills it again.
    moreList_->setItems({});
    cellsChanged();
}

void CustomMenuView::SetMenuItemsIcnArray(std::vector<std::string> iconNames)
{
    menuItemsIcnArray = std::move(iconNames);
    moreList_->setItems({});
    cellsChanged();
}

void CustomMenuView::setHiddenBoder(bool hidden)
{
    isShowBorder = hidden;
    styleFrame();
}

void CustomMenuView::setFillColor(const UIColor& color)
{
    fillColor_ = color;
    styleFrame();
}

// The panel is the layer's: rounded, clipped, bordered and filled.
void CustomMenuView::styleFrame()
{
    layer().setCornerRadius(kCornerRadius);
    setClipsToBounds(true);
    // The flag picks only the colour; the border is 2.5 wide either way.
    layer().setBorderColor(isShowBorder ? kLayerBorderDefault : kBorderGrey);
    setBackgroundColor(fillColor_);
    layer().setBorderWidth(kBorderWidth);
}

void CustomMenuView::drawAxis(GraphicsContext* context, const Rect& rect) const
{
    const Rect inner{
        rect.x + kInset, rect.y + kInset, rect.width - 2 * kInset, rect.height - 2 * kInset};
    // Steps are cut to whole points. With a 320 x 200 rect at the origin, 3 rows and 4 columns,
    // the row step is 66 and lines fall at y 66 and 132; the column step is 312 / 4 = 78 and lines
    // fall at x 82, 160 and 238. Both loops start at 1, since the outer edges belong to the
    // layer's border.
    const int rowStep = cut(rect.height / rows());
    for (int k = 1; k < rows(); ++k) {
        const Point line[2] = {
            {inner.x, double(k * rowStep)}, {inner.x + inner.width, double(k * rowStep)}};
        Gdip::drawLine(context, line, 2, kGridLineColor, kGridLineWidth);
    }
    const int columnStep = cut(inner.width / columns());
    for (int k = 1; k < columns(); ++k) {
        const double x = inner.x + k * columnStep;
        const Point line[2] = {{x, inner.y}, {x, inner.y + inner.height}};
        Gdip::drawLine(context, line, 2, kGridLineColor, kGridLineWidth);
    }
}

// A cell past the end of the icon list shows its title alone.
std::optional<std::string> CustomMenuView::iconNameAt(size_t index) const
{
    if (index < menuItemsIcnArray.size()) {
        return menuItemsIcnArray[index];
    }
    return std::nullopt;
}

void CustomMenuView::placeCells(const Rect& rect)
{
    if (menuItemsArray.empty()) {
        return;
    }
    // For a 320 x 200 rect with 4 columns and 3 rows a cell is 79 x 66. The default 70 x 55 icon
    // then differs by 9 and 11, halved and cut to 4 and 5, so the icon of cell 5 (column 1, row 1)
    // sits at x 83, y 71.
    const int cw = cut((rect.width - 2) / columns());
    const int ch = cut((rect.height - 2) / rows());
    const double dx = std::fabs(m_BtnSize.width - cw);
    const double dy = std::fabs(m_BtnSize.height - ch);
    const int halfDx = cut(dx * 0.5);
    const int halfDy = cut(dy * 0.5);
    // Both arrays must hold more than twelve entries; with 13 titles and 12 icons the twelfth cell
    // stays an ordinary item and no list is filled.
    isMoreMenu_ =
        menuItemsArray.size() > size_t(kMaxCells) && menuItemsIcnArray.size() > size_t(kMaxCells);
    const size_t cells = std::min(menuItemsArray.size(), size_t(kMaxCells));
    for (size_t i = 0; i < cells; ++i) {
        const int c = int(i) % columns();
        const int r = int(i) / columns();
        const bool moreCell = isMoreMenu_ && i == size_t(kMaxCells - 1);
        // The cell that opens the list stands for no single item, so it takes no icon and gets the
        // plain full-height button.
        const std::optional<std::string> iconName = moreCell ? std::nullopt : iconNameAt(i);
        auto icon = std::make_shared<UIImageView>(Rect{
            double(cw * c + halfDx), double(ch * r + halfDy), m_BtnSize.width, m_BtnSize.height});
        icon->setBackgroundColor(UIColor::clear());
        if (iconName) {
            icon->setImage(UIImage::imageNamed(*iconName));
        }
        const Rect cell{double(cw * c), double(ch * r), double(cw), double(ch)};
        auto button = iconName ? std::make_shared<BottomTitleButton>(
                                     Rect{cell.x, cell.y, cell.width, cell.height - halfDy})
                               : std::make_shared<UIButton>(cell);
        button->setShowsTouchWhenHighlighted(true);
        styleCellButton(*button, moreCell ? "更多" : menuItemsArray[i], int(i));
        if (moreCell) {
            button->addAction(this, &CustomMenuView::menuMoreAcction, UIControlEventTouchUpInside);
        } else {
            button->addAction(this, &CustomMenuView::menuAcction, UIControlEventTouchUpInside);
        }
        // The icon goes in before its button, so the button lies over it and receives the touch.
        btnItemArray.push_back(icon);
        btnItemArray.push_back(button);
        addSubview(icon);
        addSubview(button);
    }
    fillMoreList();
}

// The cells hold items 0 to 10; the list holds the rest, its row r being item r + 11.
void CustomMenuView::fillMoreList()
{
    std::vector<CustomMenuMoreList::Item> items;
    if (isMoreMenu_) {
        for (size_t i = kMaxCells - 1; i < menuItemsArray.size(); ++i) {
            items.push_back({menuItemsArray[i], iconNameAt(i)});
        }
    }
    // Runs for a menu without overflow too, which leaves the list empty. The size is taken after
    // the items because the panel's height depends on their number.
    moreList_->setItems(std::move(items));
    moreList_->sizeToWidth(bounds().width);
}

void CustomMenuView::menuAcction(UIControl& sender)
{
    // The tag is read before the delay, so the posted call carries a number and does not depend on
    // a button that a new layout may have replaced. It is posted with the menu's lifetime because
    // the lambda holds a bare this.
    const int index = sender.tag();
    RunLoop::main().postDelayed(kTapDelay, lifetime(), [this, index] { menuItemAction(index); });
}

void CustomMenuView::menuItemAction(int index)
{
    if (CustomMenuOperation* operation = operation_.get()) {
        operation->menuItemClick(this, index);
    }
}

void CustomMenuView::menuMoreAcction()
{
    RunLoop::main().postDelayed(kTapDelay, lifetime(), [this] { menuMoreItemAction(); });
}

void CustomMenuView::menuMoreItemAction()
{
    const UIView& panel = *moreList_->panel();
    // A panel that was never raised has no superview, and a lowered one is parked with its top at
    // the foot of the screen; either counts as closed.
    const bool outOfSight =
        panel.superview() == nullptr || panel.frame().y >= UIScreen::mainScreen().bounds().height;
    if (outOfSight) {
        // The order matters: showInView places the list by the menu's present frame, so moving the
        // menu to its hidden position first would take the list's foot along with it.
        showInView(superview());
        removeMenuView(false);
    } else {
        hiddenMoreMenuView(true);
        showMenuView(false);
    }
}

void CustomMenuView::moveTopTo(double y, bool animated)
{
    // Only the top changes; the x of the shown and hidden positions is not used. The same step
    // serves both ways, and for an animated move it has to run between begin and commit.
    const auto move = [this, y] {
        Rect f = frame();
        f.y = y;
        setFrame(f);
    };
    if (!animated) {
        move();
        return;
    }
    UIViewAnimation::beginAnimations("animationID");
    UIViewAnimation::setAnimationDuration(kMenuMoveSeconds);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    move();
    UIViewAnimation::commitAnimations();
}

void CustomMenuView::showMenuView(bool animated)
{
    moveTopTo(m_MenuShowPt.y, animated);
}

void CustomMenuView::removeMenuView(bool animated)
{
    moveTopTo(m_MenuHidePt.y, animated);
}

void CustomMenuView::showInView(UIView* view)
{
    UIWindow* window = view != nullptr ? view->window() : nullptr;
    if (window == nullptr) {
        return;
    }
    const auto& panel = moreList_->panel();
    // A null target converts to window coordinates, which the pop-up layer's panel needs whatever
    // view the menu sits in.
    const Rect menu = convertRect(bounds(), nullptr);
    Rect f = panel->frame();
    f.x = menu.x;
    // The panel starts just below the screen and rises until its foot meets the menu's: for a menu
    // at y 280, 150 tall, and a panel 230 tall, it ends at 280 + 150 - 230 = 200.
    f.y = UIScreen::mainScreen().bounds().height;
    panel->setFrame(f);
    UIPopUpLayer::of(*window).present(panel, false);
    // The block captures f by reference, so it must run before this method returns.
    UIViewAnimation::animate(kMoreListMoveSeconds, [&] {
        f.y = menu.y + menu.height - f.height;
        panel->setFrame(f);
    });
}

void CustomMenuView::hiddenMoreMenuView(bool animated)
{
    const auto& panel = moreList_->panel();
    // The cast gives null for a panel that is detached or held by another view, so hiding a list
    // that is not up does no harm.
    if (auto* layer = dynamic_cast<UIPopUpLayer*>(panel->superview())) {
        layer->dismiss(*panel);
    }
    panel->removeFromSuperview();
    Rect f = panel->frame();
    // Parking the top at the screen's height is what menuMoreItemAction tests for, and only y
    // changes, so the width and height from sizeToWidth stay for the next showing.
    f.y = UIScreen::mainScreen().bounds().height;
    if (animated) {
        UIViewAnimation::animate(kMoreListMoveSeconds, [&] { panel->setFrame(f); });
    } else {
        panel->setFrame(f);
    }
}
