/*
 * Edits the columns of one quote list in a working copy, columns_, whose order is the column
 * order. viewWillAppear fills the copy from the engine's stored settings or from defaults, the
 * switches, row moves and select-all button change it, and viewWillDisappear hands it back to the
 * engine. settingType picks the list for both the load and the save, so it has to be set before
 * the screen appears and stay the same until it has gone.
 */
#include "Market/ViewController/FieldsSettingController.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/NavigationBarButton.h"
#include "Market/CustomClasses/hasDetailLabelCell.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISwitch.h"

#include <algorithm>

namespace {

constexpr const char* kTitle = "字段设置";
constexpr double kRowHeight = 50;
constexpr double kNavigationBarHeight = 44;
constexpr double kSwitchCentreX = 180 + 3 * 10;
constexpr double kTitleInset = 10;
constexpr double kSwitchRoom = 180 + 10;
constexpr UIColor kTableBackground{0.1f, 0.1f, 0.1f, 1};
constexpr UIColor kSeparator{0.2f, 0.2f, 0.2f, 1};

// The screen's own defaults: the first run's columns and the code column, all shown.
std::vector<ListColumnSetting> defaultColumns()
{
    std::vector<ListColumnSetting> columns = ListColumnSettings::defaults();
    columns.push_back({"代码", true, -1});
    return columns;
}

}  // namespace

// Any number but 0 and 1, negative ones included, gives index 2, so the array is never read past
// its third name.
std::string_view FieldsSettingController::listName() const
{
    return ListColumnSettings::kLists[settingType == 0 ? 0 : settingType == 1 ? 1 : 2];
}

void FieldsSettingController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto root = std::make_shared<UIView>(app);
    listRowView = std::make_shared<UITableView>(
        Rect{0, 0, app.width, app.height - kNavigationBarHeight}, UITableViewStyle::Plain);
    listRowView->setBackgroundColor(kTableBackground);
    listRowView->setSeparatorColor(kSeparator);
    listRowView->setRowHeight(kRowHeight);
    listRowView->setDataSource(this);
    listRowView->setDelegate(this);
    // Editing mode stays on for as long as the screen is up, since the table shows reorder grips
    // only while editing. The editing style None keeps delete and insert controls away.
    listRowView->setEditing(true);
    root->addSubview(listRowView);
    setView(root);

    setTitle(kTitle);
    titleC->setTitleText(kTitle);
    auto selectAll = makeNavigationBarButton("全选");
    selectAll->addAction(this, &FieldsSettingController::selAllAction, UIControlEventValueChanged);
    navigationItem().setRightBarButtonItem(std::make_shared<UIBarButtonItem>(selectAll));
}

// A list whose stored columns are missing, empty or damaged shows the defaults.
void FieldsSettingController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    const PlistValue::Dict& stored = DataEngine::Instance().settings().fieldSettingsDic;
    std::optional<std::vector<ListColumnSetting>> columns =
        ListColumnSettings::read(PlistValue(stored), listName());
    // The move happens only when a non-empty list was read; a missing result and an empty one both
    // take the defaults.
    columns_ = columns && !columns->empty() ? std::move(*columns) : defaultColumns();
    listRowView->reloadData();
    titleC->setTitleText(kTitle);
}

void FieldsSettingController::viewWillDisappear(bool animated)
{
    // Saves on every departure, edited or not, so defaults shown in place of missing columns
    // become the stored ones.
    saveDataToFile();
    ViewBaseController::viewWillDisappear(animated);
}

void FieldsSettingController::removeSelfView()
{
    // The table itself is kept and only scrolled back to the top; the check covers a call before
    // loadSelfView has made it.
    if (listRowView)
        listRowView->setContentOffset({0, 0}, false);
}

int FieldsSettingController::numberOfRowsInSection(UITableView&, int)
{
    return int(columns_.size());
}

// Each row is built anew, its switch tagged with the row, so a switch always acts on the
// column shown in its row, also after rows were moved.
std::shared_ptr<UITableViewCell> FieldsSettingController::cellForRowAtIndexPath(
    UITableView&, NSIndexPath path)
{
    auto cell = std::make_shared<hasDetailLabelCell>("Cell");
    // An index outside the working copy gets a bare cell, because the table must be given a cell
    // in any case.
    if (path.row < 0 || std::size_t(path.row) >= columns_.size())
        return cell;
    const ListColumnSetting& column = columns_[std::size_t(path.row)];
    const Rect frame = cell->frame();
    // The row height is the least used, so the background and the centring of the switch fill the
    // row even when a new cell's own frame is lower.
    const double height = std::max(frame.height, kRowHeight);
    auto background = std::make_shared<UIImageView>(Rect{0, 0, frame.width, height});
    background->setImage(UIImage::imageNamed("cellBG_H53.png"));
    cell->setCellImage(background);
    cell->setSubjectText(column.name);
    cell->setSubjectInfoFont(UIFont::boldSystem(16));
    cell->setSubjectTextColor(UIColor::white());
    // On a cell 320 wide the name gets 320 - 190 = 130 points, from 10 to 140, and so ends left of
    // the switch centred at 210.
    cell->setSubjectLabelFrame({kTitleInset, 0, frame.width - kSwitchRoom, height});

    auto shown = std::make_shared<UISwitch>();
    shown->setTag(path.row);
    shown->setCenter({kSwitchCentreX, height / 2});
    shown->setOn(column.shown, false);
    shown->addAction(this, &FieldsSettingController::switchAction, UIControlEventValueChanged);
    cell->contentView()->addSubview(shown);
    return cell;
}

void FieldsSettingController::moveRowAtIndexPath(UITableView&, NSIndexPath from, NSIndexPath to)
{
    const int count = int(columns_.size());
    if (from.row < 0 || from.row >= count || to.row < 0 || to.row >= count)
        return;
    // Copied before the erase, which destroys the element. The target index counts positions after
    // the removal, so it needs no adjusting: moving row 0 to 2 in A, B, C, D leaves B, C, D, then
    // B, C, A, D.
    const ListColumnSetting moved = columns_[std::size_t(from.row)];
    columns_.erase(columns_.begin() + from.row);
    columns_.insert(columns_.begin() + to.row, moved);
}

void FieldsSettingController::didSelectRowAtIndexPath(UITableView&, NSIndexPath path)
{
    hylog("indexPaht.row:%d", path.row);
}

void FieldsSettingController::switchAction(UIControl& sender)
{
    const int row = sender.tag();
    auto* control = dynamic_cast<UISwitch*>(&sender);
    if (control == nullptr || row < 0 || std::size_t(row) >= columns_.size())
        return;
    // Changes the working copy only; the engine learns of it at the save.
    columns_[std::size_t(row)].shown = control->isOn();
}

void FieldsSettingController::selAllAction(UIControl&)
{
    // With on, off, on the first tap turns every column on, and the next tap, finding all on,
    // turns every one off. An empty list counts as all shown, and the loop then has nothing to
    // change.
    const bool allShown =
        std::all_of(columns_.begin(), columns_.end(), [](const auto& c) { return c.shown; });
    for (ListColumnSetting& column : columns_)
        column.shown = !allShown;
    // Rebuilds the cells, as the switches on display do not follow the working copy by themselves.
    listRowView->reloadData();
}

void FieldsSettingController::saveDataToFile()
{
    DataEngine::Instance().keepListColumns(listName(), columns_);
}
