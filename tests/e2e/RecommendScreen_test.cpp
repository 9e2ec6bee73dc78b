/*
 * Drives the recommend screen end to end over the local quote server. Numbers reach its field by
 * typing, from the contact picker (segment 0) or from the keyboard, and segment 1 sends them as
 * one request. The fixture opens the screen and then empties the request queue, so a test that
 * finds something queued knows its own send put it there. A send ends either in an alert with
 * nothing queued or in one request, whose answer comes back as another alert.
 */
#include "Market/ViewController/RecommandController.h"

#include "Foundation/Config.h"
#include "Foundation/Contacts.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UITextView.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

// The recommend screen in its slot, opened as the settings hub opens it, in a key window over
// the local quote server.
class RecommendScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        screen = makeScreenIn<RecommandController>(ScreenId::Recommend);
        showInWindow();
        manager().switchCurView(ScreenId::Recommend, std::nullopt);
        settle();
        // Opening the screen may queue requests of its own; dropping them lets the tests count
        // exactly one request per send, or none.
        e->clearRequestQueue(true);
    }
    // The contacts and the keyboard are shared objects that outlive the case, so people or a shown
    // keyboard left here would carry over into the next one.
    void TearDown() override
    {
        Contacts::shared().setPeople({});
        UIKeyboard::reset();
        ScreensOverQuoteServer::TearDown();
    }
    void settle() { ScreensOverQuoteServer::settle(1); }
    // The segment's rectangle is in the control's own coordinates, so it is converted to the
    // window's before its centre is tapped as a finger would.
    void tapSegment(int segment)
    {
        UISegmentedControl& control = screen->actions();
        const Rect part = control.convertRect(control.rectForSegment(segment), nullptr);
        headless.tap({part.x + part.width / 2, part.y + part.height / 2});
        settle();
    }
    // Replaces whatever the field held, then taps the send segment, so the screen's own checks run
    // just as they do for a user.
    void send(const std::string& numbers)
    {
        screen->numberField().setText(numbers);
        tapSegment(1);
    }
    // Reading also dismisses: a second call reports only alerts raised since, and no old alert is
    // left lying over the control the next tap aims at.
    std::vector<std::string> alertMessages()
    {
        std::vector<std::string> messages;
        for (const auto& alert : UIAlertView::visibleAlerts())
            messages.push_back(alert->message());
        UIAlertView::dismissAllVisibleAlerts();
        return messages;
    }
    // The body expected for a send: an empty text, the count as 16 bits, then the numbers in the
    // order typed. Two numbers thus give a count of 2 followed by two texts.
    static Bytes recommendation(const std::vector<std::string>& numbers)
    {
        Bytes out = body({text(""), le16(int(numbers.size()))});
        for (const std::string& number : numbers) {
            const Bytes part = text(number);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    std::shared_ptr<RecommandController> screen;
};

// The view in the tree below whose text view holds the text, or null.
const UITextView* textViewHolding(const UIView& root, const std::string& text)
{
    // The root is tested before its subviews, so the outermost match in tree order wins. The text
    // may be just a part of what the view holds. The pointer is borrowed from the tree and lasts
    // no longer than the view.
    if (const auto* view = dynamic_cast<const UITextView*>(&root);
        view != nullptr && view->text().find(text) != std::string::npos)
        return view;
    for (const auto& subview : root.subviews()) {
        if (const UITextView* found = textViewHolding(*subview, text))
            return found;
    }
    return nullptr;
}

// The service telephone row is centred in its row; the hint above it starts at the left.
TEST_F(RecommendScreen, TheServiceTelephoneIsCentred)
{
    // Ends any typing before the picture is taken, so that a keyboard on show cannot cover the
    // rows about to be measured.
    if (UIView* typing = window->firstResponder())
        typing->resignFirstResponder();
    settle();
    const Surface& picture = headless.render();
    SavePictureOnFailure keep(picture);
    struct Case {
        const char* text;
        bool centred;
    };
    for (const Case c : {Case{"客服电话", true}, Case{"推荐好友共享", false}}) {
        const UITextView* view = textViewHolding(*window, c.text);
        ASSERT_NE(view, nullptr) << c.text;
        const Rect f = view->convertRect(view->bounds(), nullptr);
        // The view's frame says nothing about alignment, so the dark pixels inside it are
        // measured: the middle of the ink must match the middle of the view, or the ink must begin
        // 8 points from its left edge, each within 2 points.
        const auto [left, right] =
            darkColumns(picture, int(f.x), int(f.y), int(f.maxX()), int(f.maxY()));
        ASSERT_GE(left, 0) << c.text;
        if (c.centred)
            EXPECT_NEAR((left + right) / 2.0, f.x + f.width / 2, 2) << c.text;
        else
            EXPECT_NEAR(left, f.x + 8, 2) << c.text;
    }
}

// How the field's text splits, and what stops a send before anything goes out.
TEST_F(RecommendScreen, TheFieldSplitsAtCommasAndBadNumbersStopTheSend)
{
    struct Case {
        const char* typed;
        std::vector<std::string> sent;  // empty: nothing sent
        const char* refusal;
    };
    // One trailing comma adds no number, but a leading or doubled comma leaves an empty one,
    // refused like an empty field. "123" shows that short numbers pass. The last two fail
    // differently: twelve digits are too long, while "+8613800138" has eleven characters and fails
    // for its plus sign.
    const Case cases[] = {
        {"13800138000", {"13800138000"}, nullptr},
        {"13800138000,13900139000", {"13800138000", "13900139000"}, nullptr},
        {"13800138000,", {"13800138000"}, nullptr},
        {"123", {"123"}, nullptr},
        {",13800138000", {}, "请输入手机号码码"},
        {"13800138000,,13900139000", {}, "请输入手机号码码"},
        {"", {}, "请输入手机号码码"},
        {"138001380001", {}, "输入格式不正确\n请检查所输入手机号码码"},
        {"+8613800138", {}, "输入格式不正确\n请检查所输入手机号码码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        send(c.typed);
        const std::vector<std::string> alerts = alertMessages();
        if (c.refusal) {
            EXPECT_EQ(alerts, std::vector<std::string>{c.refusal});
            EXPECT_TRUE(queued().empty());
            continue;
        }
        EXPECT_TRUE(alerts.empty());
        const std::vector<QuoteRequest> sent = carryToServer();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, MessageType::kMobilePhone);
        EXPECT_EQ(sent[0].body, recommendation(c.sent));
    }
}

// Nineteen numbers fill one request; twenty are refused whole with a message, none sent.
TEST_F(RecommendScreen, TwentyNumbersAreRefusedWithAMessage)
{
    // Builds 13800138010 to 13800138028, each with a comma after it. The last comma lets a
    // twentieth number be appended directly, and is harmless when the nineteen are sent alone.
    std::string nineteen;
    for (int i = 0; i < 19; ++i)
        nineteen += "138001380" + std::to_string(10 + i) + ",";
    send(nineteen + "13900139000");
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"每次最多推荐19个手机号码"});
    EXPECT_TRUE(queued().empty());

    send(nineteen);
    EXPECT_TRUE(alertMessages().empty());
    const std::vector<QuoteRequest> sent = carryToServer();
    ASSERT_EQ(sent.size(), 1u);
    // Two bytes for the empty text and two for the count make 4; each eleven-digit number takes 13
    // with its two extra bytes, so the body is 251 bytes long.
    EXPECT_EQ(sent[0].body.size(), 4u + 19 * 13);
}

// The service's verdict is shown; the field empties only when the friends were recommended.
// No number reaches the log.
TEST_F(RecommendScreen, TheAnswerShowsTheServicesVerdict)
{
    // Capturing starts before the first send, so the check at the end covers both numbers.
    LogCapture log;
    send("13800138000");
    exchange();
    settle();
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"\n推荐成功\n您的好友将收到短信通知"});
    EXPECT_EQ(screen->numberField().text(), "");
    EXPECT_FALSE(screen->placeholder().isHidden());

    // Eleven digits satisfy the screen's own check, so this number does go out and the refusal
    // comes from the service. The field keeps it for the user to correct.
    send("23800138000");
    exchange();
    settle();
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"\n手机号码有误"});
    EXPECT_EQ(screen->numberField().text(), "23800138000");
    // These ten digits are the common tail of both numbers sent, so one search covers the two.
    EXPECT_FALSE(log.contains("3800138000"));

    // An answer nobody waits for shows nothing.
    screen->responseMobilePhone(nullptr);
    EXPECT_TRUE(alertMessages().empty());
}

// A picked phone number loses its spaces and is added at the end with a comma after it, so the
// next pick can follow directly. The last argument of pickProperty() is the id that the contact's
// entry was given above.
TEST_F(RecommendScreen, PickedContactsJoinTheFieldWithoutSpaces)
{
    ContactPerson friendOne{
        "张三", {{1, "mobile", "138 0013 8000"}}, {{2, "", "z@example.com"}}, ""};
    ContactPerson friendTwo{"李四", {{1, "mobile", "139 0013 9000"}}, {}, ""};
    Contacts::shared().setPeople({friendOne, friendTwo});
    tapSegment(0);
    auto* picker =
        dynamic_cast<ABPeoplePickerNavigationController*>(host.nav->modalViewController());
    ASSERT_NE(picker, nullptr);
    picker->pickProperty(friendOne, ABPersonProperty::Email, 2);
    settle();
    EXPECT_EQ(host.nav->modalViewController(), picker) << "an e-mail leaves the picker open";
    picker->pickProperty(friendOne, ABPersonProperty::Phone, 1);
    settle();
    EXPECT_EQ(screen->numberField().text(), "13800138000,");
    EXPECT_TRUE(screen->placeholder().isHidden());

    tapSegment(0);
    // The second tap presents a picker again, so the pointer is fetched anew rather than reused
    // from the first round.
    picker = dynamic_cast<ABPeoplePickerNavigationController*>(host.nav->modalViewController());
    ASSERT_NE(picker, nullptr);
    picker->pickProperty(friendTwo, ABPersonProperty::Phone, 1);
    settle();
    EXPECT_EQ(screen->numberField().text(), "13800138000,13900139000,");
    saveScreenshotForReview("recommend");
}

// The number pad has its one comma key however often the keyboard shows.
TEST_F(RecommendScreen, TheNumberPadTypesOneCommaAKey)
{
    // The second round would reveal a comma key added again on each showing. Resigning at the end
    // of a round makes the next tap bring the keyboard up afresh, and two single taps leave ",,".
    for (int shown = 0; shown < 2; ++shown) {
        headless.tap(centreInWindow(screen->numberField()));
        settle();
        ASSERT_TRUE(UIKeyboard::shared().isShown());
        EXPECT_EQ(UIKeyboard::shared().page(), UIKeyboardPage::NumberPad);
        const auto& keys = UIKeyboard::shared().keys();
        EXPECT_EQ(std::count_if(
                      keys.begin(), keys.end(), [](const UIKey& key) { return key.label == ","; }),
            1);
        const Rect comma = UIKeyboard::shared().frameOfKey(",");
        headless.tap({comma.x + comma.width / 2, comma.y + comma.height / 2});
        settle();
        screen->numberField().resignFirstResponder();
        settle();
    }
    EXPECT_EQ(screen->numberField().text(), ",,");
}

}  // namespace
