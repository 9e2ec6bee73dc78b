#include "Trade/ViewController/WT_ChangePwdViewController.h"
#include "Trade/ViewController/WT_JYViewController.h"

#include "Graphics/GraphicsContext.h"
#include "Graphics/RecordingContext.h"
#include "Trade/TradeScreensTest.h"
#include "Trade/View/CheckButton.h"
#include "Trade/View/CustomSwitchCtrl.h"
#include "Trade/View/MiniCtrlerView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIWindow.h"
#include "support/LogCapture.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the view draws of itself, as texts.
std::vector<std::string> drawnTexts(UIView& view)
{
    RecordingContext context;
    GraphicsContext::Scope scope(context);
    view.drawRect(view.bounds());
    return context.texts();
}

class OrderEntry : public TradeScreens {
protected:
    void SetUp() override
    {
        TradeScreens::SetUp();
        tapCentreOf(gridButton(TradeOrderEntry));
        ASSERT_EQ(top(), &screen());
    }
    WT_JYViewController& screen() { return trade<WT_JYViewController>(TradeSlot::OrderEntry); }
    UIView* firstResponder() const { return window->firstResponder(); }
    void tapRadioItem(int index) { tapCentreOf(*screen().radioBoxType().itemButtons()[std::size_t(index)]); }
};

TEST_F(OrderEntry, OpensOnCloseTodayAndTheCaptionFollowsTheRadioChoice)
{
    EXPECT_EQ(screen().title(), "交易");
    EXPECT_EQ(screen().viewType(), WTViewControllerMgr::kOrderEntryViewType);
    EXPECT_EQ(screen().labelType().text(), "平今:");
    EXPECT_EQ(screen().radioBoxType().itemButtons()[2]->currentImage(), screen().radioBoxType().checkImg());
    EXPECT_EQ(screen().labelHYName().text(), "某某合约");
    EXPECT_EQ(screen().btnOrders().frame(), (Rect{120, 292.5, 80, 30}));
    EXPECT_EQ(screen().tradeToolbar()->frame(), (Rect{0, 376, 320, 40}));

    const struct {
        int item;
        const char* caption;
    } cases[] = {{0, "可开:"}, {1, "可平:"}, {2, "平今:"}, {2, "平今:"}};
    for (const auto& c : cases) {
        tapRadioItem(c.item);
        EXPECT_EQ(screen().labelType().text(), c.caption) << c.item;
        EXPECT_EQ(screen().viewType(), c.item);
    }
}

TEST_F(OrderEntry, NumericFieldsTakeDigitsAndDotsOnly)
{
    const struct {
        const char* name;
        const char* typed;
        const char* text;
    } cases[] = {
        {"letter", "a", ""},
        {"minus sign", "-", ""},
        {"dot first", ".", ""},
        {"dots after a digit", "1.5.", "1.5."},
        {"letters between digits", "2x3", "23"},
    };
    for (MiniCtrlerView* stepper : {&screen().minCtrlPrice(), &screen().minCtrlVolume()}) {
        for (const auto& c : cases) {
            stepper->txtField().setText("");
            tapCentreOf(stepper->txtField());
            headless.typeText(c.typed);
            EXPECT_EQ(stepper->txtField().text(), c.text) << c.name;
            // The keyboard goes, so the form is whole again for the next tap.
            stepper->txtField().resignFirstResponder();
            settle();
        }
        // A pasted text with one wrong character is refused whole.
        EXPECT_FALSE(screen().textFieldShouldChangeCharactersInRange(stepper->txtField(), {0, 0}, "12a"));
    }
    tapCentreOf(screen().txtHY());
    headless.typeText("IF1203");
    EXPECT_EQ(screen().txtHY().text(), "IF1203");
}

TEST_F(OrderEntry, ReturnWalksTheFieldsScrollingTheForm)
{
    const Rect whole = screen().form().frame();
    tapCentreOf(screen().txtHY());
    EXPECT_EQ(firstResponder(), &screen().txtHY());
    // The form shrinks above the keyboard, staying where it was.
    EXPECT_EQ(screen().form().frame(), (Rect{whole.x, whole.y, 320, 480 - 284}));
    headless.typeText("\n");
    EXPECT_EQ(firstResponder(), &screen().minCtrlPrice().txtField());
    EXPECT_EQ(screen().form().contentOffset(), (Point{0, 44}));
    headless.typeText("\n");
    EXPECT_EQ(firstResponder(), &screen().minCtrlVolume().txtField());
    EXPECT_EQ(screen().form().contentOffset(), (Point{0, 88}));
    headless.typeText("\n");
    settle();
    EXPECT_EQ(firstResponder(), nullptr);
    EXPECT_EQ(screen().form().frame(), whole);
}

TEST_F(OrderEntry, HedgeTogglesAndTheOrderButtonsChangeNothing)
{
    CheckButton& hedge = screen().checkBtnBZ();
    tapCentreOf(hedge);
    EXPECT_FALSE(hedge.checkVal());
    tapCentreOf(hedge);
    EXPECT_TRUE(hedge.checkVal());

    const std::vector<std::string> before = drawnTexts(screen().form());
    for (const auto& view : screen().form().subviews()) {
        auto* button = dynamic_cast<UIButton*>(view.get());
        if (button != nullptr && button->tag() >= WT_JYViewController::kFillTag &&
            button->tag() <= WT_JYViewController::kBuyOneTag)
            tapCentreOf(*button);
    }
    EXPECT_EQ(drawnTexts(screen().form()), before);
    EXPECT_EQ(top(), &screen());
    EXPECT_EQ(screen().labelType().text(), "平今:");
}

TEST_F(OrderEntry, FilledFormStaysAfterLeavingAndComingBack)
{
    tapCentreOf(screen().txtHY());
    headless.typeText("IF1203");
    screen().txtHY().resignFirstResponder();
    settle();
    tapCentreOf(screen().minCtrlPrice().btnAdd());
    tapCentreOf(screen().minCtrlVolume().btnAdd());
    tapCentreOf(screen().minCtrlVolume().btnAdd());
    tapCentreOf(screen().cswitchBuySell().labelRight());
    saveScreenshotForReview("trade-order-entry-filled");

    tapToolbarItem(screen(), WTViewBaseController::ToolbarItem::Assets);
    ASSERT_NE(top(), &screen());
    tapToolbarItem(*dynamic_cast<WTViewBaseController*>(top()), WTViewBaseController::ToolbarItem::OrderEntry);
    ASSERT_EQ(top(), &screen());
    EXPECT_EQ(screen().txtHY().text(), "IF1203");
    EXPECT_EQ(screen().minCtrlPrice().txtField().text(), "1");
    EXPECT_EQ(screen().minCtrlVolume().txtField().text(), "2");
    EXPECT_FALSE(screen().cswitchBuySell().isValue());
    EXPECT_EQ(screen().labelType().text(), "平今:");
}

class PasswordChange : public TradeScreens {
protected:
    void SetUp() override
    {
        TradeScreens::SetUp();
        tapCentreOf(gridButton(TradePasswordChange));
        ASSERT_EQ(top(), &screen());
    }
    WT_ChangePwdViewController& screen() { return trade<WT_ChangePwdViewController>(TradeSlot::PasswordChange); }
    std::vector<UITextField*> fields() { return {&screen().oldPwd(), &screen().newPwd(), &screen().newVerifyPwd()}; }
};

TEST_F(PasswordChange, FieldsAreMaskedAndNoPasswordIsLoggedOrDrawn)
{
    LogCapture log(LogCapture::Traces::On);
    const char* secrets[] = {"old-Secret1", "new-Secret2", "new-Secret2"};
    for (std::size_t i = 0; i < 3; ++i) {
        tapCentreOf(*fields()[i]);
        headless.typeText(secrets[i]);
        EXPECT_EQ(fields()[i]->text(), secrets[i]);
        EXPECT_TRUE(fields()[i]->isSecureTextEntry());
        EXPECT_EQ(fields()[i]->clearButtonMode(), UITextFieldViewMode::Always);
    }
    tapCentreOf(screen().changeButton());
    saveScreenshotForReview("trade-password-change-masked");
    for (UITextField* field : fields()) {
        for (const std::string& text : drawnTexts(*field))
            EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
    }
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
    // "修 改" checks and sends nothing and keeps the texts.
    EXPECT_EQ(top(), &screen());
    EXPECT_EQ(screen().oldPwd().text(), "old-Secret1");
}

TEST_F(PasswordChange, ReturnCyclesThroughTheThreeFields)
{
    tapCentreOf(screen().oldPwd());
    const std::vector<UITextField*> order = {&screen().newPwd(), &screen().newVerifyPwd(), &screen().oldPwd(),
                                             &screen().newPwd()};
    for (UITextField* next : order) {
        headless.typeText("\n");
        EXPECT_EQ(window->firstResponder(), next) << next->tag();
    }
}

TEST_F(PasswordChange, CancelGoesBackAndLeavingEmptiesTheFields)
{
    EXPECT_EQ(screen().changeButton().frame(), (Rect{55, 140, 100, 30}));
    EXPECT_EQ(screen().cancelButton().frame(), (Rect{165, 140, 100, 30}));
    for (UITextField* field : fields()) {
        tapCentreOf(*field);
        headless.typeText("abc123");
    }
    tapCentreOf(screen().cancelButton());
    EXPECT_EQ(top(), grid.get());
    for (UITextField* field : fields()) {
        EXPECT_EQ(field->text(), "");
        EXPECT_FALSE(field->isFirstResponder());
    }
    tapCentreOf(gridButton(TradePasswordChange));
    EXPECT_EQ(top(), &screen());
}

} // namespace
