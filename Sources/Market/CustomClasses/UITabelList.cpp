/*
 * Each row is stored twice: in the base's flat lists, which serve its item count and title lookup,
 * and in runs_, from which sections, titles and cells are drawn. Adding and clearing therefore
 * touch both stores. The table's questions are answered from runs_ alone, first by section and
 * then by row, and added rows show once the table is reloaded.
 */
#include "Market/CustomClasses/UITabelList.h"

#include "Market/CustomClasses/customerLabelCell.h"

#include <algorithm>

namespace {

constexpr const char* kCellIdentifier = "Cell";
constexpr double kRowFontSize = 17;
// Names start at the left margin; values take the right 40 % after a gap.
constexpr double kNameX = 20;
constexpr double kColumnShare = 0.4;
constexpr double kValueGap = 30;

}  // namespace

void UITabelList::addTableItem2(TableItem item, std::string detail, const std::string& group)
{
    // The base takes its entry first, because the moves below leave item and detail without their
    // contents.
    addTableItem(item, detail);
    // Only the last run is compared: groups A, A, B, A make three sections, with A titled twice.
    if (runs_.empty() || runs_.back().group != group)
        runs_.push_back({group, {}});
    runs_.back().rows.array1.push_back(std::move(item));
    runs_.back().rows.array2.push_back(std::move(detail));
}

void UITabelList::removeallitem()
{
    UITableViewBaseController::removeallitem();
    runs_.clear();
}

const UITabelList::Run* UITabelList::runAt(int section) const
{
    return section >= 0 && section < int(runs_.size()) ? &runs_[std::size_t(section)] : nullptr;
}

// An empty list still has its one, untitled section.
int UITabelList::numberOfSectionsInTableView(UITableView&)
{
    return std::max(1, int(runs_.size()));
}

std::string UITabelList::titleForHeaderInSection(UITableView&, int section)
{
    const Run* run = runAt(section);
    return run ? run->group : std::string();
}

int UITabelList::numberOfRowsInSection(UITableView&, int section)
{
    const Run* run = runAt(section);
    return run ? int(run->rows.array1.size()) : 0;
}

std::shared_ptr<UITableViewCell> UITabelList::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    // The cast gives null both when nothing is queued and when the queued cell is of another
    // class, so one test covers both.
    auto cell = std::dynamic_pointer_cast<customerLabelCell>(
        table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = std::make_shared<customerLabelCell>(kCellIdentifier);
    const Run* run = runAt(path.section);
    if (run == nullptr || path.row < 0 || path.row >= int(run->rows.array1.size()))
        return cell;
    const TableItem& item = run->rows.array1[std::size_t(path.row)];

    const UIFont font = UIFont::boldSystem(kRowFontSize);
    const double lineHeight = font.metrics().xHeight + font.metrics().capHeight;
    const double width = table.bounds().width;
    const double y = int((rowHeight() - lineHeight) / 2);
    cell->setLeftLabelFont(font);
    cell->setLeftLabelFrame({kNameX, y, width * kColumnShare, lineHeight});
    cell->setLeftLabelText(titleOfTableItem(item));
    cell->setRightLabelFont(font);
    // The gap counts from the column share, not from the name's end: at width 320 names span 20 to
    // 148 and values 158 to 286.
    cell->setRightLabelFrame(
        {width * kColumnShare + kValueGap, y, width * kColumnShare, lineHeight});
    cell->setRightLabelText(run->rows.array2[std::size_t(path.row)]);
    const bool screen = std::holds_alternative<std::shared_ptr<UIViewController>>(item);
    cell->setAccessoryType(screen ? UITableViewCellAccessoryType::DisclosureIndicator
                                  : UITableViewCellAccessoryType::None);
    return cell;
}
