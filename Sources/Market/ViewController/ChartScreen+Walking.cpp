#include "Market/ViewController/ChartScreen.h"

// The quote bar's page buttons step to the previous or next entry of the list the security was
// opened from, asking for the group of the page shown; what a step does is the kind's.

void ChartScreen::stepThroughList(Step step)
{
    changePage(step, pageGroup(shownPage));
}

ChartPage ChartScreen::pageGroup(int page) const
{
    return chartKind.pages[std::size_t(page)];
}
