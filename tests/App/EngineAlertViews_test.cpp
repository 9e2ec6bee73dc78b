#include "App/EngineAlertViews.h"

#include "App/AppTest.h"
#include "Foundation/Device.h"
#include "Foundation/FileIO.h"
#include "Foundation/Paths.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "UIKit/UIAlertView.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> shownMessages()
{
    std::vector<std::string> messages;
    for (const auto& alert : UIAlertView::visibleAlerts())
        messages.push_back(
            alert->title() + "|" + alert->message() + "|" + alert->buttonTitleAtIndex(0));
    return messages;
}

// The engine's alerts, as the launched application shows them.
class EngineAlerts : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        launch();
    }
    static void tapButton(UIAlertView& alert)
    {
        alert.delegate()->alertViewClickedButtonAtIndex(alert, 0);
        alert.dismissWithClickedButtonIndex(0, false);
    }
};

TEST_F(EngineAlerts, TheNetworkTipIsOneBoxThatEachFailureRewords)
{
    e->showNetworkAlert("第一次");
    e->showNetworkAlert("第二次");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"提示|第二次|关闭"});
}

TEST_F(EngineAlerts, ClosingTheTipAnswersTheEngineOnceAndALaterFailureShowsItAgain)
{
    EngineInternals::network(*e).requestMaxFailCount = 10;
    EngineInternals::network(*e).requestFailureCount = 3;
    e->showNetworkAlert("x");
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    tapButton(*UIAlertView::visibleAlerts().front());
    EXPECT_EQ(e->network().requestMaxFailCount, 100);
    EXPECT_EQ(e->network().requestFailureCount, 0);
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());

    e->showNetworkAlert("y");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"提示|y|关闭"});
}

TEST_F(EngineAlerts, AnAnswerWithdrawsTheTipWithoutAnsweringIt)
{
    EngineInternals::network(*e).requestMaxFailCount = 10;
    e->showNetworkAlert("x");
    e->raiseAlert({EngineAlert::Kind::StartupGaveUp, "提示", "无法连接", "确定", {}});
    e->alertPresenter->withdraw(EngineAlert::Kind::NetworkTip);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"提示|无法连接|确定"});
    EXPECT_EQ(e->network().requestMaxFailCount, 10);
}

// One alert at a time: two boxes drawn over each other let the text of the lower show through.
TEST_F(EngineAlerts, OtherAlertsWaitTheirTurn)
{
    e->raiseAlert({EngineAlert::Kind::MessageNoteResult, "系统提示", "成功", "确定", {}});
    e->raiseAlert({EngineAlert::Kind::MessageNoteResult, "系统提示", "失败", "确定", {}});
    e->showNetworkAlert("x");
    e->showNetworkAlert("y");  // re-words the waiting tip
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"系统提示|成功|确定"});
    tapButton(*UIAlertView::visibleAlerts().front());
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"系统提示|失败|确定"});
    tapButton(*UIAlertView::visibleAlerts().front());
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"提示|y|关闭"});
}

// The start-up gives up while the tip that promises a reconnection is up: the give-up takes its
// place, and once it is answered no tip comes back to promise what will not happen.
TEST_F(EngineAlerts, GivingUpClosesTheReconnectTip)
{
    becomeActive();
    ASSERT_TRUE(delegate->bInit());
    Device::setDefaultRouteForTesting(false);  // the failures leave the server list alone
    const auto fail = [&] { EngineInternals::recvDataFunc(*e, nullptr, 1); };
    fail();
    fail();
    EXPECT_EQ(shownMessages(),
        std::vector<std::string>{
            "提示|似乎无法连接到服务器，正在尝试切换服务器，请检查网络是否畅通|关闭"});
    for (int round = 0; round < 2 * DataEngine::kMaxStartupResends; ++round)
        RunLoop::main().advance(30);  // rounds that go unanswered

    EXPECT_EQ(shownMessages(),
        std::vector<std::string>{"提示|无法连接行情服务器，请检查网络后重新打开程序。|确定"});
    saveScreenshotForReview("startup-gave-up.png");
    for (const auto& alert : UIAlertView::visibleAlerts())
        tapButton(*alert);
    fail();
    fail();
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    Device::setDefaultRouteForTesting(std::nullopt);
}

// The first saves fail while the engine is being made, before the application has anything to
// show them with: the user still hears of it, once, however many saves fail after. A folder below
// a regular file can be neither made nor written, whoever runs the program.
TEST_F(AppTest, DocumentsThatCannotBeWrittenAreToldOnce)
{
    DataEngine::destroyInstance();
    ASSERT_TRUE(FileIO::write(path("plain-file"), "x", true));
    Paths::setDocumentsDirectory(path("plain-file") + "/Documents");
    launch();
    RunLoop::main().runPending();
    DataEngine::Instance().saveUserData();
    RunLoop::main().runPending();
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"提示|无法保存设置与自选股|确定"});
}

}  // namespace
