#include "Market/ViewController/ChartScreen.h"

#include "UIKit/UIButton.h"

// The quote bar's page buttons step to the previous or next entry of the list the security was
// opened from, asking for the group of the page shown; what a step does is the kind's.

void ChartScreen::InfoBarBtnClick(UIButton& button)
{
    walkByButton(button.tag(), MinuteInfoBarEx::kPreviousPageTag, MinuteInfoBarEx::kNextPageTag);
}

void ChartScreen::walkByButton(int tag, int previousTag, int nextTag)
{
    if (tag == previousTag)
        changePage(Step::Previous, pageGroup(shownPage));
    else if (tag == nextTag)
        changePage(Step::Next, pageGroup(shownPage));
}

ChartPage ChartScreen::pageGroup(int page) const
{
    return chartKind.pages[std::size_t(page)];
}
