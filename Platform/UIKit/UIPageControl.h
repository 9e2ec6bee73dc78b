#pragma once

#include "UIKit/UIControl.h"

// A row of dots, one a page, the current one bright, centred in the control. A tap on the
// left or right half steps one page that way and sends value-changed.
class UIPageControl : public UIControl {
public:
    explicit UIPageControl(const Rect& frame = {});

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);
    // Held within 0 .. numberOfPages - 1.
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    // With one page (or none) the control shows nothing.
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    // The width the dots of that many pages take, and the standard height.
    static Size sizeForNumberOfPages(int pages);

    void drawRect(const Rect& rect) override;

protected:
    void endTracking(const UITouch& touch) override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
};
