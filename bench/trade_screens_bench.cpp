// Full frames of the trade screens at 320x480: the function grid, the assets screen with its
// list header, an order list, the deal report with a screenful of reports, and the order-entry
// and password change forms and the transfer form filled in.

#include "FullFrame.h"

#include "Market/DataProvider/DataEngine.h"
#include "Trade/ViewController/SecuritiesTraderListController.h"
#include "Trade/View/MiniCtrlerView.h"
#include "Trade/ViewController/WT_CJHBViewController.h"
#include "Trade/ViewController/WT_ChangePwdViewController.h"
#include "Trade/ViewController/WT_JYViewController.h"
#include "Trade/ViewController/WT_YHZZViewController.h"
#include "Trade/ViewController/WT_NormalListController.h"
#include "Trade/ViewController/WT_ZCViewController.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITextField.h"

#include <string>
#include <vector>

namespace {

// Puts one screen up as the app would, as the root of a navigation controller, and hands its
// window to measureFullFrames. The benchmark library may call a benchmark function several times,
// so this setup can run more than once per result.
template <typename Screen>
void measureScreen(benchmark::State& state, const std::shared_ptr<Screen>& screen)
{
    FrameWindow frame;
    auto nav = std::make_shared<UINavigationController>(screen);
    frame.window->setRootViewController(nav);
    // Moves the run loop on first, so work the screen put off while appearing falls in the setup
    // and not in the timed frames.
    RunLoop::main().advance(0.5);
    measureFullFrames(state, *frame.window);
}

void TradeGridFullFrame(benchmark::State& state)
{
    measureScreen(state, std::make_shared<SecuritiesTraderListController>());
    // The screen was a temporary of the statement above, so this function has let go of it before
    // the engine is torn down.
    DataEngine::destroyInstance();
}
BENCHMARK(TradeGridFullFrame);

void AssetsFullFrame(benchmark::State& state)
{
    measureScreen(state, std::make_shared<WT_ZCViewController>());
}
BENCHMARK(AssetsFullFrame);

void OrderListFullFrame(benchmark::State& state)
{
    auto lists = std::make_shared<WT_NormalListController>();
    // Both settings go in before measureScreen, so the list has them when it is first shown.
    lists->setMenuType(2005);
    lists->setResetStatusType(1);
    measureScreen(state, lists);
}
BENCHMARK(OrderListFullFrame);

void DealReportFullFrame(benchmark::State& state)
{
    auto report = std::make_shared<WT_CJHBViewController>();
    std::vector<std::string> reports;
    // Only the lot count differs, 1手 to 12手, so the last three lines are one digit longer.
    for (int i = 0; i < 12; ++i)
        reports.push_back("IF1312 买入开仓 " + std::to_string(i + 1) + "手 成交价 2450.0");
    report->setArray(std::move(reports));
    measureScreen(state, report);
}
BENCHMARK(DealReportFullFrame);

void OrderEntryFullFrame(benchmark::State& state)
{
    auto form = std::make_shared<WT_JYViewController>();
    form->setViewType(WT_JYViewController::kCloseToday);
    // Called for its effect, with the result dropped: the view is asked for after the view type is
    // set and before the fields are filled.
    form->view();
    form->txtHY().setText("IF1312");
    form->minCtrlPrice().txtField().setText("2450.0");
    form->minCtrlVolume().txtField().setText("3");
    measureScreen(state, form);
}
BENCHMARK(OrderEntryFullFrame);

void PasswordChangeFullFrame(benchmark::State& state)
{
    auto form = std::make_shared<WT_ChangePwdViewController>();
    form->view();
    // The same text goes in all three, so the new password and its confirmation agree.
    for (UITextField* field : {&form->oldPwd(), &form->newPwd(), &form->newVerifyPwd()})
        field->setText("bench-password");
    measureScreen(state, form);
}
BENCHMARK(PasswordChangeFullFrame);

void TransferFullFrame(benchmark::State& state)
{
    auto form = std::make_shared<WT_YHZZViewController>();
    form->view();
    // The choices go through the form's own selection method, so what it does on a choice shows in
    // the measured frame.
    form->comboxSelect(form->comboBoxDirect(), "item1");
    form->comboxSelect(form->comboBoxBank(), "item3");
    form->txtZJPwd().setText("bench-password");
    form->txtBankPwd().setText("bench-password");
    form->txtTotal().setText("5000.00");
    measureScreen(state, form);
}
BENCHMARK(TransferFullFrame);

}  // namespace
