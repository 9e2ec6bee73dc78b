#pragma once

#include "UIKit/UIScrollView.h"

#include <memory>

class UIActivityIndicatorView;
class UILabel;

// A scrolling list of equal rows between a header line and a footer line, each line one row high
// with a spinner at its right end for a load under way at that end; the texts are 14-point. The
// owner sets the row size and the number of rows, and lays the rows in rowRect. Nothing in the
// application creates one.
class ScrollListViewEx : public UIScrollView {
public:
    static constexpr int kFontSize = 14;

    explicit ScrollListViewEx(const Rect& frame);

    // The header, the rows and the footer, as wide as the rows or the view.
    void setRowSize(Size size);
    void setRowCount(int count);
    Size rowSize() const { return rowSize_; }
    int rowCount() const { return rowCount_; }
    // Where row `index` lies in the content: below the header.
    Rect rowRect(int index) const;

    UILabel& headerLabel() const { return *header_; }
    UILabel& footerLabel() const { return *footer_; }
    UIActivityIndicatorView& headerSpinner() const { return *headerSpinner_; }
    UIActivityIndicatorView& footerSpinner() const { return *footerSpinner_; }

private:
    void layOut();

    Size rowSize_;
    int rowCount_ = 0;
    std::shared_ptr<UILabel> header_, footer_;
    std::shared_ptr<UIActivityIndicatorView> headerSpinner_, footerSpinner_;
};
