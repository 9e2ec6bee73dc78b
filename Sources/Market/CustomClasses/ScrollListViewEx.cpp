/*
 * Stacks a header line, the rows and a footer line in one scrolling content area. The constructor
 * and both setters end in layOut, which derives every frame and the content size from rowSize_ and
 * rowCount_, so the owner has to place its rows again after changing either.
 */
#include "Market/CustomClasses/ScrollListViewEx.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

constexpr double kSpinnerInset = 5;

std::shared_ptr<UILabel> endLabel()
{
    auto label = std::make_shared<UILabel>();
    label->setBackgroundColor(UIColor::clear());
    label->setTextColor(UIColor::white());
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(StandardFonts::GetSysFont2(ScrollListViewEx::kFontSize));
    return label;
}

std::shared_ptr<UIActivityIndicatorView> endSpinner()
{
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    // A spinner stays out of sight until the owner starts it.
    spinner->setHidesWhenStopped(true);
    return spinner;
}

}  // namespace

ScrollListViewEx::ScrollListViewEx(const Rect& frame)
    : UIScrollView(frame)
    , rowSize_{frame.width, double(StandardFonts::GetSysFontHeight2(kFontSize))}
    , header_(endLabel())
    , footer_(endLabel())
    , headerSpinner_(endSpinner())
    , footerSpinner_(endSpinner())
{
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (const auto& view :
        {std::static_pointer_cast<UIView>(header_), std::static_pointer_cast<UIView>(footer_),
            std::static_pointer_cast<UIView>(headerSpinner_),
            std::static_pointer_cast<UIView>(footerSpinner_)})
        addSubview(view);
    layOut();
}

void ScrollListViewEx::setRowSize(Size size)
{
    rowSize_ = {std::max(size.width, 0.0), std::max(size.height, 0.0)};
    layOut();
}

void ScrollListViewEx::setRowCount(int count)
{
    rowCount_ = std::max(count, 0);
    layOut();
}

// The index is not checked against the row count, and layOut relies on that: the rectangle one
// past the last row is the footer's place.
Rect ScrollListViewEx::rowRect(int index) const
{
    return {0, rowSize_.height * (index + 1), rowSize_.width, rowSize_.height};
}

void ScrollListViewEx::layOut()
{
    const double width = std::max(rowSize_.width, frame().width);
    const double row = rowSize_.height;
    const Rect footerLine = {0, rowRect(rowCount_).y, width, row};
    header_->setFrame({0, 0, width, row});
    footer_->setFrame(footerLine);
    const double side = headerSpinner_->frame().width;
    const double x = width - side - kSpinnerInset;
    headerSpinner_->setFrame({x, (row - side) / 2, side, side});
    footerSpinner_->setFrame({x, footerLine.y + (row - side) / 2, side, side});
    // The two extra rows are the header and the footer: three rows of height 20 put the footer at
    // 80 and make the content 100 high.
    setContentSize({width, row * (rowCount_ + 2)});
}
