/*
 * Keeps a mark for each title text and turns the marks into cell accessories. A touch and
 * setSelpos both go through choose, which rewrites the marks, and then markVisibleCells, which
 * updates the cells already on screen. Cells made later read the same marks in
 * cellForRowAtIndexPath. The marks must change first, or the visible cells would be given the old
 * choice.
 */
#include "Market/CustomClasses/SimpleListTableViewC.h"

namespace {

constexpr const char* kCellIdentifier = "Cell";

UITableViewCellAccessoryType markFor(bool chosen)
{
    return chosen ? UITableViewCellAccessoryType::Checkmark : UITableViewCellAccessoryType::None;
}

}  // namespace

void SimpleListTableViewC::setSelpos(UITableViewBaseController& screen, const UITableViewCell* cell)
{
    // A null cell becomes an empty title, which matches no item unless one has an empty title
    // itself.
    choose(cell != nullptr ? cell->textLabel()->text() : std::string());
    markVisibleCells(screen);
}

bool SimpleListTableViewC::isChosen(const std::string& title) const
{
    const auto found = stateDictionary.find(title);
    return found != stateDictionary.end() && found->second;
}

void SimpleListTableViewC::choose(const std::string& chosen)
{
    // Every current item gets true or false, so the former choice is cleared in the same pass:
    // with items A, B and C and B chosen, the map holds A false, B true, C false. Titles no longer
    // among the items keep their old entry.
    for (const TableItem& item : items()) {
        const std::string title = titleOfTableItem(item);
        stateDictionary[title] = title == chosen;
    }
}

void SimpleListTableViewC::markVisibleCells(UITableViewBaseController& screen) const
{
    if (UITableView* table = screen.table()) {
        for (const auto& cell : table->visibleCells())
            cell->setAccessoryType(markFor(isChosen(cell->textLabel()->text())));
    }
}

void SimpleListTableViewC::viewWillAppear(bool animated)
{
    UITableViewBaseController::viewWillAppear(animated);
    flush();
    if (TableOperation* delegate = operation())
        delegate->datainit(*this);
}

std::shared_ptr<UITableViewCell> SimpleListTableViewC::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    std::shared_ptr<UITableViewCell> cell =
        table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
    const std::string title = titleOfTableItem(items()[std::size_t(path.row)]);
    cell->textLabel()->setText(title);
    // Set for reused cells too, since a dequeued cell still carries the accessory of its former
    // row.
    cell->setAccessoryType(markFor(isChosen(title)));
    return cell;
}

// The marks change before the owner hears of the touch.
void SimpleListTableViewC::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    const UITableViewCell* touched = table.cellForRowAtIndexPath(path);
    choose(touched != nullptr ? touched->textLabel()->text() : std::string());
    markVisibleCells(*this);
    table.deselectRowAtIndexPath(path, true);
    if (TableOperation* delegate = operation())
        delegate->onClicked(*this, path);
}
