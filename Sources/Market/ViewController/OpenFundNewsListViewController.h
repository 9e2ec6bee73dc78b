#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class OpenFundNewsListView;

// The titles of the current fund's news ("新闻列表", screen 17), opened by the fund chart
// screen's "公告", which asks for them. Leaving the screen lets the list go.
class OpenFundNewsListViewController : public ViewBaseController {
public:
    void loadSelfView() override;
    void removeSelfView() override;

    OpenFundNewsListView& newsList() { return (void)view(), *newlistview; }

private:
    std::shared_ptr<OpenFundNewsListView> newlistview;
};
