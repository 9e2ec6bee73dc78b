#include "Market/ViewController/MultipleListTableViewC.h"

#include "Market/CustomClasses/customImageCell.h"

namespace {

constexpr const char* kCellIdentifier = "Cell";
constexpr double kCheckSize = 26;
// From the right edge of the row to the check box's left edge.
constexpr double kCheckInset = 43;

const char* checkImage(bool checked)
{
    return checked ? "checkon.png" : "checkoff.png";
}

}  // namespace

bool MultipleListTableViewC::isChecked(const std::string& title) const
{
    const auto found = stateDictionary.find(title);
    return found != stateDictionary.end() && found->second != 0;
}

void MultipleListTableViewC::showState(customImageCell& cell) const
{
    cell.setCustomImageCellImage(checkImage(isChecked(cell.textLabel()->text())));
}

void MultipleListTableViewC::setSelState(const std::map<std::string, int32_t>& states)
{
    stateDictionary = states;
    if (UITableView* shown = table()) {
        for (const auto& cell : shown->visibleCells()) {
            if (auto* row = dynamic_cast<customImageCell*>(cell.get()))
                showState(*row);
        }
    }
}

void MultipleListTableViewC::viewWillAppear(bool animated)
{
    UITableViewBaseController::viewWillAppear(animated);
    flush();
}

void MultipleListTableViewC::viewDidAppear(bool animated)
{
    UITableViewBaseController::viewDidAppear(animated);
    if (TableOperation* delegate = operation())
        delegate->datainit(*this);
}

// A row shows the state its title holds when it is made, so a row drawn only after the states
// arrived (or scrolled back into sight) never shows an empty box place.
std::shared_ptr<UITableViewCell> MultipleListTableViewC::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    std::shared_ptr<UITableViewCell> reused =
        table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    auto cell = std::dynamic_pointer_cast<customImageCell>(reused);
    if (!cell)
        cell = std::make_shared<customImageCell>(kCellIdentifier);
    cell->textLabel()->setText(titleOfTableItem(items()[std::size_t(path.row)]));
    // The row's content spans the whole row: these rows carry no accessory.
    const Rect row = table.rectForRowAtIndexPath(path);
    cell->setCustomImageCellFrame(
        {row.width - kCheckInset, (row.height - kCheckSize) * 0.5, kCheckSize, kCheckSize});
    showState(*cell);
    return cell;
}

// A missing state counts as off, so the first tap on such a row checks it; the owner hears of
// the tap after the row shows its new state.
void MultipleListTableViewC::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    const std::optional<std::string> title = getitemTitle(path.row);
    if (title) {
        int32_t& state = stateDictionary[*title];
        state = state != 0 ? 0 : 1;
        if (auto* cell = dynamic_cast<customImageCell*>(table.cellForRowAtIndexPath(path)))
            showState(*cell);
        if (TableOperation* delegate = operation())
            delegate->onClicked(*this, path);
    }
    table.deselectRowAtIndexPath(path, true);
}
