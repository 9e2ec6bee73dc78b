#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <string>

// The search result list: a code search made anywhere but on the keypad that matches several
// securities opens this screen (the screen manager does) on the engine's search list; a pick
// asks for the exact code again, and its chart opens when the static data is back.
class OrvSecurityQueryController : public ViewBaseController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate {
public:
    ~OrvSecurityQueryController() override = default;

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void responseSecurityQuery(const void*) override;

    int numberOfRowsInSection(UITableView& table, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

    UITableView& table() const { return *m_TV; }

private:
    void cancelSearch();

    std::shared_ptr<UITableView> m_TV;
};
