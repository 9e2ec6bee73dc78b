/*
 * Lists the engine's search matches in a table and hands the chosen code back to the engine. No
 * copy of the list is kept: the row count, the cells and the pick read securityQueryData afresh,
 * so a row index is checked against the list before it is used. A pick opens nothing itself. It
 * sets the manager's autoSwitchType and asks for the static data, and the manager's
 * responseSecurityStatic opens the chart when the answer comes.
 */
#include "Market/ViewController/OrvSecurityQueryController.h"

#include "Market/CustomClasses/customerLabelCell.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Market/ViewController/QueryView.h"
#include "Market/ViewController/SecurityRows.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIScreen.h"

namespace {

constexpr const char* kTitle = "查询列表";
constexpr const char* kCellIdentifier = "Cell";
constexpr double kNavigationBarHeight = 44;
constexpr SecurityRowLayout kRowLayout{19, 0.35, 30, 0.5};

}  // namespace

void OrvSecurityQueryController::loadSelfView()
{
    auto root = std::make_shared<QueryView>(UIScreen::mainScreen().bounds(), this);
    root->setBackgroundColor(UIColor::white());
    bView = root;

    auto back = std::make_shared<UIBarButtonItem>("返回", UIBarButtonItemStyle::Bordered);
    back->setTarget(lifetime(), [this](UIBarButtonItem&) { cancelSearch(); });
    navigationItem().setLeftBarButtonItem(back);

    const Rect app = UIScreen::mainScreen().applicationFrame();
    m_TV = std::make_shared<UITableView>(
        Rect{0, 0, app.width, app.height - kNavigationBarHeight}, UITableViewStyle::Plain);
    m_TV->setSeparatorColor(UIColor{0.2f, 0.2f, 0.2f, 1});
    m_TV->setBackgroundColor(UIColor{0.1f, 0.1f, 0.1f, 1});
    m_TV->setDataSource(this);
    m_TV->setDelegate(this);
    root->addSubview(m_TV);

    setView(root);
    setTitle(kTitle);
    titleC->setTitleText(kTitle);
}

void OrvSecurityQueryController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    if (!DataEngine::Instance().queries().securityQueryData.empty())
        m_TV->reloadData();
}

// The list and the screen it was searched from go together while searches return home.
void OrvSecurityQueryController::cancelSearch()
{
    OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
    // This pop is not animated, so when the second one follows the user sees a single movement
    // back. With isswitchHistory false just the list closes.
    manager.popView(false);
    if (manager.isswitchHistory)
        manager.popView(true);
}

// The screen manager opens the list on new matches; a list already built shows them.
void OrvSecurityQueryController::responseSecurityQuery(const void*)
{
    m_TV->reloadData();
}

int OrvSecurityQueryController::numberOfRowsInSection(UITableView&, int)
{
    return int(DataEngine::Instance().queries().securityQueryData.size());
}

std::shared_ptr<UITableViewCell> OrvSecurityQueryController::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    auto cell = std::dynamic_pointer_cast<customerLabelCell>(
        table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // The dequeue gives null while there is no cell to reuse, and the cast passes that null on, so
    // a new cell is made here.
    if (!cell)
        cell = std::make_shared<customerLabelCell>(kCellIdentifier);
    cell->setHiddenRightBtn(true);
    const auto& list = DataEngine::Instance().queries().securityQueryData;
    if (path.row >= 0 && std::size_t(path.row) < list.size() && list[std::size_t(path.row)])
        showSecurityRow(*cell, *list[std::size_t(path.row)], kRowLayout, cell->frame().height);
    return cell;
}

void OrvSecurityQueryController::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    DataEngine& engine = DataEngine::Instance();
    const auto& list = engine.queries().securityQueryData;
    if (list.empty())
        return;
    if (path.row >= 0 && std::size_t(path.row) < list.size() && list[std::size_t(path.row)]) {
        // The code is copied out first, so it stays valid whatever the calls below do to the
        // engine's list.
        const std::string code = list[std::size_t(path.row)]->code;
        OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
        engine.clearRequestQueue(true);
        // This has to be set before the answer arrives, because the manager ignores static data
        // while it is 0. With 1 the chart opens straight above the home screen; with 2 it takes
        // the place of this list.
        manager.autoSwitchType = manager.isswitchHistory ? 1 : 2;
        engine.requestSecuritySData(code);
    }
    table.deselectRowAtIndexPath(path, true);
}
