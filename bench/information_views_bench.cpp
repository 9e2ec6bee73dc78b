// Full frames of the real-time commentary list and comment page, the user-rights table and the
// futures base-information screen on a 320 x 480 window.

#include "EngineFullFrame.h"

#include "Market/CustomClasses/ScrollView.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/View/AccountInfo.h"
#include "Market/ViewController/SecurityBaseInfoViewController.h"
#include "Market/ViewController/StockRealInfoListViewController.h"
#include "Market/ViewController/StockRelInfoViewController.h"
#include "UIKit/UINavigationController.h"
#include "support/EngineInternals.h"

#include <memory>
#include <string>

namespace {

// Shared by both commentary benchmarks: the list gets ten copies as separate entries, the page
// gets three copies joined into one long text.
const std::string kComment = "【收评】上证指数收涨，报3288.16点，两市成交温和，券商板块领涨。";

// Safe to repeat: assign replaces the old entries, so a second call still leaves ten, not twenty.
void holdComments()
{
    ServiceTextState& texts = EngineInternals::serviceTexts(DataEngine::Instance());
    texts.realInfoList.assign(10, kComment);
    // Equals the number of entries assigned above; change the two together.
    texts.curRealInfoPos = 10;
}

// Overwrites both fields, so the text stays three copies long however often this runs.
void holdComment()
{
    ServiceTextState& texts = EngineInternals::serviceTexts(DataEngine::Instance());
    texts.stk_sid = 111;
    texts.stk_scontent = kComment + kComment + kComment;
}

void BM_CommentaryListFrame(benchmark::State& state)
{
    runScreenFrames<StockRealInfoListViewController>(state, holdComments);
}
BENCHMARK(BM_CommentaryListFrame)->Unit(benchmark::kMillisecond);

void BM_CommentPageFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        // The engine state is filled before the page exists, so the text is already there when the
        // page is built and notified.
        holdComment();
        auto page = std::make_shared<StockRelInfoViewController>();
        window.setRootViewController(std::make_shared<UINavigationController>(page));
        // Fired last, once the page is in the window under its navigation controller; the call
        // passes only a short string, while the comment itself sits in the engine state.
        DataEngine::Instance().observer->fireStockRelInfo("#");
    });
}
BENCHMARK(BM_CommentPageFrame)->Unit(benchmark::kMillisecond);

// Fifteen rights in a scroll view, as a screen would place the table.
void BM_UserRightsTableFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto power = std::make_shared<UserPower>();
        power->login_result = 0;
        power->islogin = 1;
        power->login_power = 0x81;
        // The list belongs to the UserPower made just above, so each setup starts from empty and
        // ends with exactly fifteen entries, all built from code 0.
        for (int i = 0; i < 15; ++i)
            power->powerlist.push_back(UserPowerItem::fromCode(0));
        // Stored before the table is made and the login event fires, because that event is passed
        // a null pointer and carries no rights itself.
        EngineInternals::account(DataEngine::Instance()).userpower = power;
        auto scroller = std::make_shared<ScrollView>(window.bounds());
        auto table = std::make_shared<AccountInfo>(window.bounds(), nullptr);
        scroller->addView(table);
        window.addSubview(scroller);
        DataEngine::Instance().observer->fireNewMobileLogin(nullptr);
    });
}
BENCHMARK(BM_UserRightsTableFrame)->Unit(benchmark::kMillisecond);

void BM_BaseInformationScreenFrame(benchmark::State& state)
{
    // No setup function is passed here, unlike the commentary list, so this file puts no data in
    // the engine for this screen.
    runScreenFrames<SecurityBaseInfoViewController>(state);
}
BENCHMARK(BM_BaseInformationScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
