#include "Market/CustomClasses/ScrollTableListViewBase.h"

#include "Foundation/WallClock.h"

namespace {

constexpr UIColor kTouchedRow{2.0f / 255, 114.0f / 255, 237.0f / 255, 1.0f};
// A released row is picked after the highlight has shown for a moment.
constexpr double kPickDelay = 0.01;

}  // namespace

// The row's cells in both tables take the highlight, every other visible cell lets it go.
void ScrollTableListViewBase::highlightRow(std::optional<int> row)
{
    for (MYUITableView* table : {m_LTableV.get(), m_RTableV.get()}) {
        for (const auto& cell : table->visibleCells()) {
            const auto path = table->indexPathForCell(cell.get());
            const UIColor wanted =
                path && row && path->row == *row ? kTouchedRow : UIColor::clear();
            if (cell->backgroundColor() != wanted) {
                cell->setBackgroundColor(wanted);
            }
        }
    }
}

void ScrollTableListViewBase::tableViewRowTouchBeginAtIndexPath(MYUITableView&, NSIndexPath path)
{
    highlightRow(path.row);
}

void ScrollTableListViewBase::tableViewRowTouchMoveAtIndexPath(MYUITableView&, NSIndexPath)
{
    highlightRow(std::nullopt);
}

void ScrollTableListViewBase::tableViewRowTouchEndAtIndexPath(MYUITableView&, NSIndexPath path)
{
    RunLoop::main().postDelayed(kPickDelay, lifetime(), [this, path] { didSelectRow(path); });
}

void ScrollTableListViewBase::removeHighlightRow(NSIndexPath path)
{
    for (MYUITableView* table : {m_LTableV.get(), m_RTableV.get()}) {
        if (UITableViewCell* cell = table->cellForRowAtIndexPath(path)) {
            cell->setBackgroundColor(UIColor::clear());
        }
    }
}

// No row is picked while a page loads or when the row touched is no longer held; the screen
// hears of the row, then the highlight goes (unless the screen let the grid go meanwhile).
void ScrollTableListViewBase::didSelectRow(NSIndexPath path)
{
    const bool loading =
        m_FlipPageType == FlipPage::LoadingNext || m_FlipPageType == FlipPage::LoadingPrevious;
    const std::shared_ptr<ITEM_ROW> row = getCurSelRow(path.row);
    if (loading || row == nullptr) {
        removeHighlightRow(path);
        return;
    }
    if (row->pid != 0) {
        rememberSectorName(*row);
    }
    m_rowidx = path.row;
    const std::weak_ptr<const void> alive = lifetime();
    if (ViewOperation* operation = m_operation.get()) {
        operation->onClicked(this, row.get());
    }
    if (!alive.expired()) {
        removeHighlightRow(path);
    }
}

bool ScrollTableListViewBase::checkIsUpdateStatus() const
{
    const LocalTime now = WallClock::localNow();
    const int hhmm = now.hour * 100 + now.minute;
    switch (m_row) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 11:
    case 12:
    case 13:
    case 14:
    case 17:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 101: return hhmm >= 850 && hhmm <= 1520;
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38: return hhmm >= 850 && hhmm <= 1620;
    default: return true;
    }
}
