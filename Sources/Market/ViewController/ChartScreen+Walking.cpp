#include "Market/ViewController/ChartScreen.h"

#include "Market/CustomClasses/PageGroup.h"
#include "Market/DataProvider/DataEngine.h"

// The quote bar's page buttons step to the previous or next entry of the list the security was
// opened from, asking for the group of the page shown; what a step does is the kind's, and so
// is what a page of its own asks for.

void ChartScreen::stepThroughList(Step step)
{
    changePage(step, pageGroup(shownPage));
}

ChartPage ChartScreen::pageGroup(int page) const
{
    return chartKind.pages[std::size_t(page)];
}

void ChartScreen::refreshDataByChangePage(ChartPage page, const std::string& code)
{
    if (code.empty())
        return;
    DataEngine::Instance().clearRequestQueue(true);
    requestPage(page, code);
    saveCurDistance();
}

void ChartScreen::requestPage(ChartPage page, const std::string& code)
{
    requestPageGroup(page, code);
}
