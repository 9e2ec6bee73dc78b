#pragma once

#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/ListOfOrigin.h"
#include "UIKit/UIScrollView.h"

#include <memory>

class UIPageControl;

// What every chart screen stands on, the fund chart's too: the pages of one security side by
// side in a paging scroller, the dots under them, the page shown, the title, and the quote bar's
// page buttons, which step to the previous or next entry of the list the security was opened
// from. What a page asks for, and when, is the screen's.
class PagedScreen : public ViewBaseController,
                    public UIScrollViewDelegate,
                    public InfoBarExOperation {
public:
    using Step = list_of_origin::Step;

    ~PagedScreen() override;

    // The scroller came to rest: on another page, that page is entered, then shown with its dot.
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    // The quote bar's page buttons.
    void InfoBarBtnClick(UIButton& button) override;

    int pageCount() const { return pageCount_; }
    int pageShown() const { return shownPage; }
    UIScrollView& scroller() const { return *mScrollView; }
    const UIPageControl& pages() const { return *pageControl; }

protected:
    explicit PagedScreen(int pageCount);

    // The empty page scroller over `pagesFrame`, which the screen fills, and the dots over
    // `dotsFrame`, the first lit; the screen adds both to its view.
    void makePagesAndDots(const Rect& pagesFrame, const Rect& dotsFrame);
    // The title of the screen and of its navigation bar.
    void showTitle(const char* title);
    // A previous or next button of a bar whose buttons carry the tags steps through the list.
    void walkByButton(int tag, int previousTag, int nextTag);

    // The page the user swiped to, entered before it counts as the page shown.
    virtual void enterPage(int page) = 0;
    // The scroller came to rest, on whichever page, after any page was entered.
    virtual void pagesRested() {}
    // The previous or next entry of the list of origin.
    virtual void stepThroughList(Step step) = 0;

    std::shared_ptr<UIScrollView> mScrollView;
    std::shared_ptr<UIPageControl> pageControl;
    // The page shown, counted from 0.
    int shownPage = 0;

private:
    const int pageCount_;
};
