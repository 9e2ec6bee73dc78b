#pragma once

#include "Market/CustomClasses/UITableViewBaseController.h"
#include "Market/ViewController/SettingsListData.h"

#include <cstdint>
#include <map>
#include <string>

class customImageCell;

// A list of settings each switched on or off by a tap, independently of the others, a check
// box at the right of each row. The list holds only the states by row title: its owner fills
// the rows, gives it the stored states once it has appeared (datainit), hears every tap
// (onClicked) and the save button (saveData).
class MultipleListTableViewC : public UITableViewBaseController, public MultipleChoiceStates {
public:
    using UITableViewBaseController::UITableViewBaseController;

    // Replaces the states and shows them on the visible rows; a title without a state is off.
    void setSelState(const std::map<std::string, int32_t>& states) override;
    std::map<std::string, int32_t> getSelStateInfo() const override { return stateDictionary; }
    // How many rows may be checked, as the filler sets it; no tap is refused for it (each list
    // has as many rows as it allows).
    void setMaxCount(int32_t count) { maxcount = count; }
    int32_t getMaxCount() const { return maxcount; }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

private:
    bool isChecked(const std::string& title) const;
    void showState(customImageCell& cell) const;

    std::map<std::string, int32_t> stateDictionary;
    int32_t maxcount = 0;
};
