#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UITableView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The market-category menus: one screen showing, by the menu id the screen manager gives it,
// the securities markets (1024, "决策系统") or the global futures markets (1025, "全球市场") as
// large rows of logo, name and examples; a row opens the list of its category. The menu is
// rebuilt each time the screen is shown, so the last id given wins.
class DecisionMakingTVController : public ViewBaseController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate {
public:
    static constexpr int32_t kSecuritiesMenu = 1024;
    static constexpr int32_t kGlobalFuturesMenu = 1025;

    void setViewType(int32_t type) override { viewType_ = type; }
    std::optional<int32_t> viewType() const { return viewType_; }

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void btnAction(UIControl& sender) override;

    int numberOfRowsInSection(UITableView& table, int section) override;
    double heightForRowAtIndexPath(UITableView& table, NSIndexPath path) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

    UITableView& table() const { return *DecisionTableview; }

    // One row of a menu: its logo, name, line of examples and what it opens.
    struct MenuRow {
        const char* image;
        const char* name;
        const char* examples;
        void (*open)(DecisionMakingTVController& screen, const MenuRow& row);
    };

private:
    void loadDataByType(std::optional<int32_t> type);

    std::shared_ptr<UITableView> DecisionTableview;
    std::vector<MenuRow> rows_;
    std::optional<int32_t> viewType_;
};
