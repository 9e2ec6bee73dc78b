/*
 * Builds a button with a mark over it and a table that is created once and then only added to or
 * removed from the superview. Whether the table has a superview is the only record of the list
 * being open. A tap on the button toggles it and then tells the owner; a tap on a row reports the
 * title and closes the list. The table asks the box for its rows, which come from contentArray_.
 */
#include "Trade/View/CustomComboBox.h"

#include "Trade/View/TradeFormStyle.h"
#include "UIKit/UITableViewCell.h"

namespace {

constexpr UIColor kButtonColour{0.259f, 0.259f, 0.259f, 0.95f};
constexpr const char* kCellIdentifier = "CellV";

}  // namespace

CustomComboBox::CustomComboBox(const Rect& frame)
    : UIView(frame)
{
    btnResponse_ =
        std::make_shared<UIButton>(Rect{0, 0, frame.width, frame.height}, UIButtonType::Custom);
    btnResponse_->setTitle("", UIControlStateNormal);
    btnResponse_->setBackgroundColor(kButtonColour);
    btnResponse_->layer().setCornerRadius(5);
    btnResponse_->layer().setBorderWidth(2);
    btnResponse_->layer().setBorderColor(TradeFormStyle::kLightGrey);
    btnResponse_->addAction(this, &CustomComboBox::btnAction, UIControlEventTouchUpInside);

    // The mark lets touches through to the button under it.
    labelTag_ = TradeFormStyle::caption({frame.width - frame.height, 0, frame.height, frame.height},
        "▼", fontSize_, UIColor::white());
    labelTag_->setTextAlignment(TextAlignment::Center);
    labelTag_->setUserInteractionEnabled(false);

    // Starts with an empty frame; the owner sets the real one through tblV().
    tblV_ = std::make_shared<UITableView>(Rect{}, UITableViewStyle::Grouped);
    tblV_->setDelegate(this);
    tblV_->setDataSource(this);
    tblV_->setBackgroundColor(UIColor::clear());

    addSubview(btnResponse_);
    addSubview(labelTag_);
}

void CustomComboBox::closeList()
{
    if (tblV_->superview() != nullptr)
        tblV_->removeFromSuperview();
}

void CustomComboBox::btnAction(UIControl&)
{
    // A box without a superview has nowhere to open its list, yet the owner still hears of the
    // tap.
    if (tblV_->superview() != nullptr)
        tblV_->removeFromSuperview();
    else if (superview() != nullptr)
        superview()->addSubview(tblV_);
    if (operation_)
        operation_->comboxClick(*this, *btnResponse_);
}

int CustomComboBox::numberOfRowsInSection(UITableView&, int)
{
    return contentArray_ ? int(contentArray_->size()) : 0;
}

std::shared_ptr<UITableViewCell> CustomComboBox::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
    // A reused cell still carries the text of its former row, so the text is set on every pass, to
    // an empty one when the row has no item.
    UILabel& text = *cell->textLabel();
    text.setFont(UIFont::boldSystem(fontSize_));
    text.setText(contentArray_ && path.row < int(contentArray_->size())
            ? (*contentArray_)[std::size_t(path.row)]
            : "");
    text.setTextAlignment(TextAlignment::Center);
    return cell;
}

void CustomComboBox::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    // The owner may have changed the items since the table was drawn.
    if (contentArray_ && path.row >= 0 && path.row < int(contentArray_->size()) && operation_)
        operation_->comboxSelect(*this, (*contentArray_)[std::size_t(path.row)]);
    table.deselectRowAtIndexPath(path, true);
    closeList();
}
