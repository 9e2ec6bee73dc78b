#include "Trade/ViewController/WT_CJHBViewController.h"

#include "Market/CustomClasses/hasDetailLabelCell.h"
#include "UIKit/UIScreen.h"
#include "Util/ColorConstant.h"

namespace {

constexpr const char* kReportCell = "CellV";
constexpr int kTextSize = 14;
constexpr double kTextInsetX = 5;
constexpr double kTextInsetY = 4;
constexpr UIColor kEvenRow{0.298f, 0.298f, 0.298f, 1};
constexpr UIColor kOddRow{0.341f, 0.341f, 0.341f, 1};

UIColor namedColour(const char* key)
{
    return ColorConstant::Instance().getColorWith(key).value_or(UIColor::white());
}

}  // namespace

void WT_CJHBViewController::loadSelfView()
{
    fontSize = kTextSize;
    std::shared_ptr<UIView> root = makeRootView();
    tableV_ =
        std::make_shared<UITableView>(UIScreen::mainScreen().bounds(), UITableViewStyle::Plain);
    tableV_->setBackgroundColor(UIColor::clear());
    tableV_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableV_->setDataSource(this);
    tableV_->setDelegate(this);
    root->addSubview(tableV_);
    setView(root);
    installChrome(*root, "成交回报");
}

std::shared_ptr<UITableViewCell> WT_CJHBViewController::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    std::shared_ptr<hasDetailLabelCell> cell = std::dynamic_pointer_cast<hasDetailLabelCell>(
        table.dequeueReusableCellWithIdentifier(kReportCell));
    if (cell == nullptr) {
        cell = std::make_shared<hasDetailLabelCell>(kReportCell);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setSubjectNumberLines(0);
        // A long report wraps over the lines that fit the row; what does not fit is cut off.
        cell->setSubjectLineBreaMode(LineBreakMode::WordWrap);
        cell->setSubjectTextAlignment(TextAlignment::Left);
    }
    // Inset in the row as the table will size it. A new cell's content view is still empty, so a
    // label that followed its growth would end up as much too wide and too tall.
    cell->setSubjectLabelFrame({kTextInsetX, kTextInsetY, table.bounds().width - 2 * kTextInsetX,
        kRowHeight - 2 * kTextInsetY});
    const bool even = path.row % 2 == 0;
    cell->contentView()->setBackgroundColor(even ? kEvenRow : kOddRow);
    cell->setSubjectTextColor(namedColour(even ? "CLRINFOTEXT" : "clrDarkYellowText"));
    cell->setSubjectInfoFont(UIFont::boldSystem(fontSize));
    cell->setSubjectText(path.row >= 0 && std::size_t(path.row) < array_.size()
            ? array_[std::size_t(path.row)]
            : "");
    return cell;
}

void WT_CJHBViewController::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
}
