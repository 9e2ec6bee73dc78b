/*
 * Sends the engine one-byte answers to a recommendation and checks which alert the view raises for
 * each. The byte goes through the account parser, the observer then tells the view, and the alert
 * on screen is compared with the view's own verdict.
 */
#include "Market/View/RecommandView.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "UIKit/UIAlertView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using RecommendationVerdicts = DrawnViewTest;

// Each recommendation answer is told by its result code; a code the service does not name
// shows nothing.
TEST_F(RecommendationVerdicts, EachResultIsToldInAnAlertAndAnUnnamedOneNotAtAll)
{
    struct Case {
        int8_t result;
        const char* message;  // null: no alert
    };
    const Case cases[] = {
        {0, "\n推荐成功\n您的好友将收到短信通知"},
        {1, "\n手机号码有误"},
        {2, "\n您未登录，请登录"},
        {3, "\n推荐过程中出现错误"},
        {4, nullptr},
        {-1, nullptr},
    };
    auto view = std::make_shared<RecommandView>(window->bounds(), nullptr);
    DataEngine& engine = DataEngine::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        // An alert left from the case before would break both the count of one and the check that
        // an unnamed code shows nothing.
        UIAlertView::dismissAllVisibleAlerts();
        // The signed code travels as one raw byte, so -1 goes out as 255.
        const uint8_t answer = uint8_t(c.result);
        ASSERT_TRUE(AccountFamily::of(engine).parseMobilePhone(&answer, 1));
        engine.observer->fireMobilePhone(nullptr);
        const std::vector<std::shared_ptr<UIAlertView>> shown = UIAlertView::visibleAlerts();
        if (c.message == nullptr) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].get(), view->verdict());
        EXPECT_EQ(shown[0]->title(), "提示");
        EXPECT_EQ(shown[0]->message(), c.message);
        EXPECT_EQ(shown[0]->buttonTitleAtIndex(0), "好");
    }
}

}  // namespace
