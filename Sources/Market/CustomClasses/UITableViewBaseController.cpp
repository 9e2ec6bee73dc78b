/*
 * Keeps a table's rows in two parallel vectors, items and details, and serves them as the table's
 * data source and delegate. loadView builds the table from the style, frame and colours set so
 * far; after that, adding or clearing rows changes the vectors, and flush makes the table read
 * them again. Cells are built row by row in a plain or a two-line form. Touches and the save
 * button are passed to the attached TableOperation, and the title is worked out anew at each
 * appearance.
 */
#include "Market/CustomClasses/UITableViewBaseController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/Log.h"
#include "Foundation/NotificationCenter.h"
#include "Market/CustomClasses/NavigationBarButton.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/hasDetailLabelCell.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISegmentedControl.h"
#include "Util/Util.h"

namespace {

// Both cell forms are queued under this one identifier, so each builder must check that the cell
// it gets back is of its own form.
constexpr const char* kCellIdentifier = "Cell";
// The subject and detail lines are centred as one block, each the height of its font's line.
constexpr int kSubjectLineFont = 20;
constexpr int kDetailLineFont = 14;

}  // namespace

std::string titleOfTableItem(const TableItem& item)
{
    // A null screen yields an empty title. Once the screen case is ruled out the variant holds a
    // string, so the plain get below fits.
    if (const auto* screen = std::get_if<std::shared_ptr<UIViewController>>(&item))
        return *screen ? (*screen)->title() : std::string();
    return std::get<std::string>(item);
}

UITableViewBaseController::UITableViewBaseController(const std::string& title)
    : cur_rect(UIScreen::mainScreen().bounds())
    , createdTitle_(title)
{
    setTitle(title);
    // The callback holds a bare this, so the destructor has to remove the observer before the
    // object is gone.
    NotificationCenter::defaultCenter().addObserver(this,
        UIApplicationDidEnterBackgroundNotification,
        [this](const Notification&) { didEnterBackground(); });
}

UITableViewBaseController::~UITableViewBaseController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void UITableViewBaseController::loadView()
{
    uitable = std::make_shared<UITableView>(cur_rect, cur_tableStyle);
    if (cur_tableStyle != UITableViewStyle::Grouped) {
        uitable->setBackgroundColor(cur_color);
        uitable->setSeparatorColor(cur_sepClr);
    }
    uitable->setDelegate(this);
    uitable->setDataSource(this);
    uitable->setRowHeight(cur_rowHeight);
    uitable->setIndicatorStyle(UIScrollViewIndicatorStyle::White);
    setView(uitable);
    // The save button is put in at load. A screen that wants the search button must set it
    // afterwards, since both take the same right-hand place and the later one stays.
    showRightBarButtonSaveItem();
}

void UITableViewBaseController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (UINavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, false);
    // A list kind names the screen; without one the screen keeps the title it was made with.
    const std::string title = viewType_
        ? Util::getCustomListTitleByType(*viewType_).value_or(std::string())
        : createdTitle_;
    // A list kind for which no title is found gives an empty title here; it does not fall back to
    // the created one.
    setTitle(title);
    titleC_ = std::make_shared<TitleViewController>(title);
    navigationItem().setTitleView(titleC_->view());
    titleC_->setTitleText(title);
}

void UITableViewBaseController::addTableItem(TableItem item, std::string detail)
{
    // The vectors grow and shrink together, so one index finds a row's item and its detail.
    tableitem.push_back(std::move(item));
    detailtext.push_back(std::move(detail));
}

void UITableViewBaseController::removeallitem()
{
    tableitem.clear();
    detailtext.clear();
}

void UITableViewBaseController::removeDictionaryData()
{
    // The virtual call lets a subclass clear its own row store as well, before the table reads the
    // rows again.
    removeallitem();
    flush();
}

void UITableViewBaseController::flush()
{
    // Before loadView there is no table to reload; rows added by then are read when the table
    // first asks for them.
    if (uitable)
        uitable->reloadData();
}

std::optional<std::string> UITableViewBaseController::getitemTitle(int row) const
{
    // The index runs over the whole flat list, not within a section: after a group of two rows,
    // the next group's first row is 2.
    if (row < 0 || row >= int(tableitem.size()))
        return std::nullopt;
    return titleOfTableItem(tableitem[std::size_t(row)]);
}

UITableViewCell* UITableViewBaseController::getCellObj(const std::string& text)
{
    if (!uitable)
        return nullptr;
    // Rows scrolled out of sight are not searched, so null does not mean that the text is missing
    // from the list. The pointer is borrowed, and the cell may be refilled for another row later.
    for (const auto& cell : uitable->visibleCells()) {
        if (cell->textLabel()->text() == text)
            return cell.get();
    }
    return nullptr;
}

void UITableViewBaseController::setOffset(Point offset, bool animated)
{
    if (uitable)
        uitable->setContentOffset(offset, animated);
}

// One button at the right of the navigation bar, as the screen base shows its own.
void UITableViewBaseController::showRightBarButton(
    const std::string& title, UIControl::Action action)
{
    auto button = makeNavigationBarButton(title);
    button->addTarget(lifetime(), std::move(action), UIControlEventValueChanged);
    navigationItem().setRightBarButtonItem(std::make_shared<UIBarButtonItem>(button));
}

void UITableViewBaseController::showRightBarButtonSaveItem()
{
    showRightBarButton("保存", [this](UIControl&) { saveAction(); });
}

void UITableViewBaseController::showRightBarButtonSearchItem()
{
    showRightBarButton("查询", [](UIControl&) { ScreenNavigator::active().findStock(); });
}

void UITableViewBaseController::saveAction()
{
    if (TableOperation* delegate = operation())
        delegate->saveData(*this);
}

int UITableViewBaseController::numberOfRowsInSection(UITableView&, int)
{
    // The section is ignored, which suits a table of one section. A subclass with more sections
    // must override this and cellForRowAtIndexPath together, as UITabelList does, or each section
    // would repeat the whole list.
    return int(tableitem.size());
}

std::shared_ptr<UITableViewCell> UITableViewBaseController::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    return isShowDetailLabel ? detailCell(table, path.row) : plainCell(table, path.row);
}

// Laid out for the row the cell is about to fill: the table's width and the row height.
std::shared_ptr<UITableViewCell> UITableViewBaseController::detailCell(UITableView& table, int row)
{
    std::shared_ptr<UITableViewCell> reused =
        table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    auto cell = std::dynamic_pointer_cast<hasDetailLabelCell>(reused);
    if (!cell)
        cell = std::make_shared<hasDetailLabelCell>(kCellIdentifier);
    const double width = table.bounds().width;
    const int subjectHeight = StandardFonts::GetSysFontHeight2(kSubjectLineFont);
    const int detailHeight = StandardFonts::GetSysFontHeight2(kDetailLineFont);
    // Half of the height left over goes above the block: a row of 44 with lines of 22 and 16 gives
    // a top of 3 and puts the detail at 25. Lines taller than the row together make the top
    // negative.
    const int top = int((cur_rowHeight - subjectHeight - detailHeight) * 0.5);
    // Each width gives up its own left inset, so both lines end at the table's right edge.
    cell->setSubjectLabelFrame({10, double(top), width - 10, double(subjectHeight)});
    cell->setDetailLabelFrame({20, double(top + subjectHeight), width - 20, double(detailHeight)});
    cell->setSubjectText(titleOfTableItem(tableitem[std::size_t(row)]));
    // Fonts and colours are set at every fill, so a reused cell also takes on values changed since
    // it was made.
    cell->setSubjectInfoFont(subjectInfoFont);
    cell->setSubjectTextColor(subjectFontClr);
    cell->setDetailText(detailtext[std::size_t(row)]);
    cell->setDetailInfoFont(detailInfoFont);
    cell->setDetailTextColor(detailFontColor);
    return cell;
}

// A plain row shows its title at the left and its detail at the right.
std::shared_ptr<UITableViewCell> UITableViewBaseController::plainCell(UITableView& table, int row)
{
    std::shared_ptr<UITableViewCell> cell =
        table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // A cell's style is fixed when it is made, so a queued cell of another style is replaced, not
    // adapted.
    if (!cell || cell->style() != UITableViewCellStyle::Value1)
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Value1, kCellIdentifier);
    const TableItem& item = tableitem[std::size_t(row)];
    cell->textLabel()->setText(titleOfTableItem(item));
    cell->detailTextLabel()->setText(detailtext[std::size_t(row)]);
    const bool screen = std::holds_alternative<std::shared_ptr<UIViewController>>(item);
    // The None case must be set too, or a cell reused from a screen row would keep that row's
    // accessory on a text row.
    cell->setAccessoryType(screen ? cur_cellStyle : UITableViewCellAccessoryType::None);
    return cell;
}

void UITableViewBaseController::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    // The owner hears of the touch while the row is still selected. The table is used again after
    // the call, so it must outlive whatever onClicked does.
    if (TableOperation* delegate = operation())
        delegate->onClicked(*this, path);
    table.deselectRowAtIndexPath(path, true);
}

// The table stays with the screen: owners refill and reload lists that are off the stack.
void UITableViewBaseController::didEnterBackground()
{
    hylog("didEnterBackground in ViewBaseController");
}
