#pragma once

#include "Market/CustomClasses/UITableViewBaseController.h"

#include <map>
#include <string>

// A single-choice list: option titles of which the chosen one carries a check mark. Its owner
// fills the rows, marks the current value when the list is about to appear (datainit, through
// getCellObj and setSelpos), and hears each choice through onClicked.
//
// The marks are kept by title text, so rows with the same title are marked together and a row
// scrolled into sight shows the mark its title holds.
class SimpleListTableViewC : public UITableViewBaseController {
public:
    using UITableViewBaseController::UITableViewBaseController;

    // Makes the row titled as the cell the chosen one (none for a null cell) and updates the
    // marks of the visible cells of the screen's table.
    void setSelpos(UITableViewBaseController& screen, const UITableViewCell* cell);
    bool isChosen(const std::string& title) const;

    void viewWillAppear(bool animated) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

private:
    void choose(const std::string& chosen);
    void markVisibleCells(UITableViewBaseController& screen) const;

    std::map<std::string, bool> stateDictionary;
};

// The settings table: the base as the settings hub configures it. Every row of the hub leads
// somewhere (a screen, a list, a page or a dialog), so every row, detail rows included, shows
// the configured accessory.
class SystemSetTableViewC : public UITableViewBaseController {
public:
    using UITableViewBaseController::UITableViewBaseController;

    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override
    {
        std::shared_ptr<UITableViewCell> cell =
            UITableViewBaseController::cellForRowAtIndexPath(table, path);
        cell->setAccessoryType(rowAccessory());
        return cell;
    }
};
