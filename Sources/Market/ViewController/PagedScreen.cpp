/*
 * Keeps a paging scroller, its dots and shownPage in step. When the scroller rests on a new page,
 * the subclass enters it before the page and dot change; bar buttons are turned into list steps by
 * their tags.
 */
#include "Market/ViewController/PagedScreen.h"

#include "Market/ViewController/ChartScreenChrome.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"

PagedScreen::PagedScreen(int pageCount)
    : pageCount_(pageCount)
{
}

PagedScreen::~PagedScreen()
{
    // The scroller is shared and may outlive this screen, so it must not keep a delegate that is
    // gone.
    if (mScrollView)
        mScrollView->setDelegate(nullptr);
}

void PagedScreen::makePagesAndDots(const Rect& pagesFrame, const Rect& dotsFrame)
{
    mScrollView = chart_screen_chrome::makePageScroller(pagesFrame, pageCount_, *this);
    pageControl = chart_screen_chrome::makePageDots(dotsFrame, pageCount_);
}

void PagedScreen::showTitle(const char* title)
{
    setTitle(title);
    titleC->setTitleText(title);
}

void PagedScreen::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    const std::optional<int> page = chart_screen_chrome::restingPage(scrollView, pageCount_);
    // No resting page, or the same one, skips the entry, but pagesRested still runs.
    if (page && *page != shownPage) {
        enterPage(*page);
        shownPage = *page;
        pageControl->setCurrentPage(*page);
    }
    pagesRested();
}

void PagedScreen::InfoBarBtnClick(UIButton& button)
{
    walkByButton(button.tag(), MinuteInfoBarEx::kPreviousPageTag, MinuteInfoBarEx::kNextPageTag);
}

void PagedScreen::walkByButton(int tag, int previousTag, int nextTag)
{
    if (tag == previousTag)
        stepThroughList(Step::Previous);
    else if (tag == nextTag)
        stepThroughList(Step::Next);
}
