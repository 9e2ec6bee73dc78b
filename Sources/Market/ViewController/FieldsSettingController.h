#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/ListColumnSettings.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <string_view>
#include <vector>

// Which columns a quote list shows and in which order, for the ranking (0), the own stocks (1)
// or the recently viewed list (any other number): one row a column, with a switch and a
// reorder grip; "全选" switches every column on, or off when all are on. The edits are kept in
// a working copy and stored when the screen goes away, when the engine also recomputes the
// column mask the list's requests carry.
class FieldsSettingController : public ViewBaseController,
                                public UITableViewDataSource,
                                public UITableViewDelegate {
public:
    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void removeSelfView() override;
    void setSettingType(int32_t list) override { settingType = list; }

    int numberOfRowsInSection(UITableView& table, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    bool canMoveRowAtIndexPath(UITableView&, NSIndexPath) override { return true; }
    void moveRowAtIndexPath(UITableView& table, NSIndexPath from, NSIndexPath to) override;
    // Selecting a row changes nothing; the row is only logged.
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;
    UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, NSIndexPath) override
    {
        return UITableViewCellEditingStyle::None;
    }

    // Stores the working copy under the list's keys and in FieldSettings.plist.
    void saveDataToFile();

    const std::vector<ListColumnSetting>& columns() const { return columns_; }
    UITableView& table() const { return *listRowView; }

private:
    std::string_view listName() const;
    void switchAction(UIControl& sender);
    void selAllAction(UIControl&);

    std::shared_ptr<UITableView> listRowView;
    std::vector<ListColumnSetting> columns_;
    int32_t settingType = 0;
};
