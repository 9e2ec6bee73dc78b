#pragma once

#include "Market/CustomClasses/UITableViewBaseController.h"

#include <string>
#include <vector>

// One group's rows: names and their values, in the order added.
struct MENUITEM {
    std::vector<TableItem> array1;
    std::vector<std::string> array2;
};

// A table screen of name/value rows under group titles (the account information screen). Each
// run of rows added under one group text is a section titled with it: sections, titles and rows
// all come from that one list of runs, so they always agree, whatever order the groups come in.
class UITabelList : public UITableViewBaseController {
public:
    using UITableViewBaseController::UITableViewBaseController;

    // Appends a row under the group; a group text other than the last one's starts a section.
    void addTableItem2(TableItem item, std::string detail, const std::string& group);
    void removeallitem() override;

    int numberOfSectionsInTableView(UITableView& table) override;
    std::string titleForHeaderInSection(UITableView& table, int section) override;
    int numberOfRowsInSection(UITableView& table, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;

private:
    struct Run {
        std::string group;
        MENUITEM rows;
    };
    const Run* runAt(int section) const;

    std::vector<Run> runs_;
};
