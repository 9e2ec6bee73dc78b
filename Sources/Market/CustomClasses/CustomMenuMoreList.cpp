/*
 * Builds a panel with a close button above a table and serves as that table's data source and
 * delegate. The items held here drive both the row count and the cells, and a tap or a close goes
 * out through the two callbacks given at construction. Filling and sizing are separate steps: the
 * height follows the number of items, so sizeToWidth has to come after setItems.
 */
#include "Market/CustomClasses/CustomMenuMoreList.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

constexpr Rect kRowIconFrame{0, 0, 70, 55};
constexpr UIColor kRowTitleColor{0.33f, 0.33f, 0.33f, 1};
constexpr UIColor kPanelColor{0.076f, 0.076f, 0.076f, 0.95f};
constexpr double kCloseButtonSide = 26;

}  // namespace

CustomMenuMoreList::CustomMenuMoreList(
    std::function<void(int row)> picked, std::function<void()> closed)
    : picked_(std::move(picked))
{
    panel_ = std::make_shared<UIView>();
    panel_->setBackgroundColor(kPanelColor);
    table_ = std::make_shared<UITableView>(Rect{}, UITableViewStyle::Grouped);
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->setBackgroundColor(UIColor::clear());
    panel_->addSubview(table_);
    closeBtn_ = std::make_shared<UIButton>();
    closeBtn_->setBackgroundColor(UIColor::clear());
    closeBtn_->setImage(UIImage::imageNamed("close.png"), UIControlStateNormal);
    // The close callback lives inside the button's action, tied to the panel's lifetime, while the
    // pick callback is kept as a member because the table reports picks through the delegate
    // method.
    closeBtn_->addTarget(
        panel_->lifetime(), [closed = std::move(closed)](UIControl&) { closed(); },
        UIControlEventTouchUpInside);
    panel_->addSubview(closeBtn_);
}

void CustomMenuMoreList::setItems(std::vector<Item> items)
{
    items_ = std::move(items);
    table_->reloadData();
}

void CustomMenuMoreList::sizeToWidth(double width)
{
    // Up to five rows set the height and the rest scroll: 3 items give a table of 120 and a panel
    // of 30 + 120 = 150, 8 items a table of 200 and a panel of 230.
    const int rows = std::min(static_cast<int>(items_.size()), kVisibleRows);
    const Rect old = panel_->frame();
    panel_->setFrame({old.x, old.y, width, kCloseBarHeight + rows * kRowHeight});
    // A side of 26 with 2 points above and below fills the 30-point close bar exactly.
    closeBtn_->setFrame({width - kCloseButtonSide - 2, 2, kCloseButtonSide, kCloseButtonSide});
    table_->setFrame({0, kCloseBarHeight, width, rows * kRowHeight});
}

int CustomMenuMoreList::numberOfRowsInSection(UITableView&, int)
{
    return static_cast<int>(items_.size());
}

std::shared_ptr<UITableViewCell> CustomMenuMoreList::cellForRowAtIndexPath(
    UITableView&, NSIndexPath path)
{
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Cell");
    // A row outside the items yields a blank cell instead of an index past the end of the vector.
    if (path.row < 0 || static_cast<size_t>(path.row) >= items_.size()) {
        return cell;
    }
    const Item& item = items_[static_cast<size_t>(path.row)];
    auto icon = std::make_shared<UIImageView>(kRowIconFrame);
    icon->setBackgroundColor(UIColor::clear());
    if (item.iconName) {
        icon->setImage(UIImage::imageNamed(*item.iconName));
    }
    cell->contentView()->addSubview(icon);
    // The title starts at 55 while the icon's frame reaches to 70, so the label is added after the
    // icon to lie on top of it.
    auto label = std::make_shared<UILabel>(Rect{55, 3, 120, kRowHeight - 10});
    label->setText(item.title);
    label->setFont(StandardFonts::GetBoldSysFont2(16));
    label->setTextColor(kRowTitleColor);
    label->setBackgroundColor(UIColor::clear());
    cell->contentView()->addSubview(label);
    return cell;
}

// The pick is reported last, from a copy: its receiver may take the menu, and this list with it,
// away.
void CustomMenuMoreList::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    const std::function<void(int)> picked = picked_;
    table.deselectRowAtIndexPath(path, true);
    picked(path.row);
}
