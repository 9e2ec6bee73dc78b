/*
 * Runs three trade screens end to end: order entry, password change and bank transfer. Each
 * fixture opens its screen by tapping the grid, then drives it with taps and typed text and reads
 * the controls back through accessors of the view controller. The screens stay reachable after
 * being left, so tests can check what remains: order entry keeps its form, while the other two
 * must be emptied. Passwords get a check of their own, by recording what a field draws and, for
 * the password change, what is logged.
 */
#include "Trade/ViewController/WT_ChangePwdViewController.h"
#include "Trade/ViewController/WT_JYViewController.h"
#include "Trade/ViewController/WT_YHZZViewController.h"

#include "Graphics/GraphicsContext.h"
#include "Graphics/RecordingContext.h"
#include "Trade/TradeScreensTest.h"
#include "Trade/View/CheckButton.h"
#include "Trade/View/CustomSwitchCtrl.h"
#include "Trade/View/MiniCtrlerView.h"
#include "Trade/View/WTListViewBase.h"
#include "UIKit/SystemItemImages.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIWindow.h"
#include "support/LogCapture.h"
#include "Trade/View/CustomComboBox.h"
#include "Trade/View/DatePickerView.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the view draws of itself, as texts.
std::vector<std::string> drawnTexts(UIView& view)
{
    // The scope makes the recorder the current context until the function returns. drawRect is
    // called directly, so subviews add no texts of their own.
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
        // A failed assertion in SetUp keeps the test body from running, so no test starts on a
        // wrong screen.
        ASSERT_EQ(top(), &screen());
    }
    WT_JYViewController& screen() { return trade<WT_JYViewController>(TradeSlot::OrderEntry); }
    UIView* firstResponder() const { return window->firstResponder(); }
    void tapRadioItem(int index)
    {
        tapCentreOf(*screen().radioBoxType().itemButtons()[std::size_t(index)]);
    }
};

TEST_F(OrderEntry, OpensOnCloseTodayAndTheCaptionFollowsTheRadioChoice)
{
    EXPECT_EQ(screen().title(), "交易");
    EXPECT_EQ(screen().viewType(), WTViewControllerMgr::kOrderEntryViewType);
    EXPECT_EQ(screen().labelType().text(), "平今:");
    EXPECT_EQ(screen().radioBoxType().itemButtons()[2]->currentImage(),
        screen().radioBoxType().checkImg());
    EXPECT_EQ(screen().labelHYName().text(), "某某合约");
    EXPECT_EQ(screen().btnOrders().frame(), (Rect{120, 292.5, 80, 30}));
    EXPECT_EQ(screen().tradeToolbar()->frame(), (Rect{0, 376, 320, 40}));

    // The view type after a tap equals the index of the radio item. The last row taps the item
    // already chosen, which must change nothing.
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
    // Characters are judged one by one as they are typed, so 2x3 loses just the x. A dot is
    // refused in an empty field but taken after a digit, and again later: 1.5. is kept as typed.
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
            // The cases share one field per stepper; without this the text of one row would still
            // be there when the next is typed.
            stepper->txtField().setText("");
            tapCentreOf(stepper->txtField());
            headless.typeText(c.typed);
            EXPECT_EQ(stepper->txtField().text(), c.text) << c.name;
            // The keyboard goes, so the form is whole again for the next tap.
            stepper->txtField().resignFirstResponder();
            settle();
        }
        // A pasted text with one wrong character is refused whole.
        EXPECT_FALSE(
            screen().textFieldShouldChangeCharactersInRange(stepper->txtField(), {0, 0}, "12a"));
    }
    tapCentreOf(screen().txtHY());
    headless.typeText("IF1203");
    EXPECT_EQ(screen().txtHY().text(), "IF1203");
}

TEST_F(OrderEntry, ReturnWalksTheFieldsScrollingTheForm)
{
    // Taken before the keyboard comes up; the last check compares with it. In between the form is
    // 480 - 284 = 196 high.
    const Rect whole = screen().form().frame();
    tapCentreOf(screen().txtHY());
    EXPECT_EQ(firstResponder(), &screen().txtHY());
    // The form shrinks above the keyboard, staying where it was.
    EXPECT_EQ(screen().form().frame(), (Rect{whole.x, whole.y, 320, 480 - 284}));
    headless.typeText("\n");
    EXPECT_EQ(firstResponder(), &screen().minCtrlPrice().txtField());
    // Each move to the next field scrolls the form by another 44, so 0 becomes 44 and then 88.
    EXPECT_EQ(screen().form().contentOffset(), (Point{0, 44}));
    headless.typeText("\n");
    EXPECT_EQ(firstResponder(), &screen().minCtrlVolume().txtField());
    EXPECT_EQ(screen().form().contentOffset(), (Point{0, 88}));
    // Volume is the last field, so Return gives up the focus there instead of passing it on;
    // settle runs before the restored frame is read.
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

    // The form's own texts are recorded before and after the taps; equal lists mean the buttons
    // left what it draws as it was.
    const std::vector<std::string> before = drawnTexts(screen().form());
    // The order buttons are direct subviews of the form with tags from kFillTag to kBuyOneTag;
    // other views fail the cast or the range and are passed over.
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
    // With the keyboard up the form is cut to 196 points, so it is closed before the steppers
    // further down are tapped.
    screen().txtHY().resignFirstResponder();
    settle();
    tapCentreOf(screen().minCtrlPrice().btnAdd());
    tapCentreOf(screen().minCtrlVolume().btnAdd());
    tapCentreOf(screen().minCtrlVolume().btnAdd());
    tapCentreOf(screen().cswitchBuySell().labelRight());
    saveScreenshotForReview("trade-order-entry-filled");

    // Leaving and returning both go by the toolbars: first the one of this screen, then the one of
    // the screen that has replaced it.
    tapToolbarItem(screen(), WTViewBaseController::ToolbarItem::Assets);
    ASSERT_NE(top(), &screen());
    tapToolbarItem(
        *dynamic_cast<WTViewBaseController*>(top()), WTViewBaseController::ToolbarItem::OrderEntry);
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
    WT_ChangePwdViewController& screen()
    {
        return trade<WT_ChangePwdViewController>(TradeSlot::PasswordChange);
    }
    std::vector<UITextField*> fields()
    {
        return {&screen().oldPwd(), &screen().newPwd(), &screen().newVerifyPwd()};
    }
};

TEST_F(PasswordChange, FieldsAreMaskedAndNoPasswordIsLoggedOrDrawn)
{
    // Capture starts before the first key, with traces on, so a line written while typing is
    // caught too.
    LogCapture log(LogCapture::Traces::On);
    // Each text contains Secret, so one search finds any of them, whole or with parts cut off
    // around it.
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
    // Return on the last field wraps to the first, so none of these presses closes the keyboard.
    // The fourth shows the cycle going round again.
    const std::vector<UITextField*> order = {
        &screen().newPwd(), &screen().newVerifyPwd(), &screen().oldPwd(), &screen().newPwd()};
    for (UITextField* next : order) {
        headless.typeText("\n");
        EXPECT_EQ(window->firstResponder(), next) << next->tag();
    }
}

TEST_F(PasswordChange, CancelGoesBackAndLeavingEmptiesTheFields)
{
    // The pair is centred: 55 points on the left, 10 between the buttons and 320 - 265 = 55 on the
    // right.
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

class Transfer : public TradeScreens {
protected:
    void SetUp() override
    {
        TradeScreens::SetUp();
        tapCentreOf(gridButton(TradeTransfer));
        ASSERT_EQ(top(), &screen());
    }
    WT_YHZZViewController& screen() { return trade<WT_YHZZViewController>(TradeSlot::Transfer); }
    void tapSegment(int index)
    {
        UISegmentedControl& control = screen().segments();
        // The control works out the rectangle of a segment in its own coordinates; the tap needs
        // it in those of the window.
        const Rect f = control.convertRect(control.rectForSegment(index), nullptr);
        headless.tap({f.x + f.width / 2, f.y + f.height / 2});
        settle();
    }
    void typeInto(UITextField& field, const std::string& text)
    {
        // A newline in the text acts as Return. Without one the keyboard stays up for the caller
        // to close.
        tapCentreOf(field);
        headless.typeText(text);
    }
    void chooseItem(CustomComboBox& box, int row)
    {
        // The list must be closed on entry, since this tap toggles it. Rows count from 0, so row 2
        // is item3.
        tapCentreOf(box.btnResponse());
        const Rect f = box.tblV().convertRect(box.tblV().rectForRowAtIndexPath({0, row}), nullptr);
        headless.tap({f.x + f.width / 2, f.y + f.height / 2});
        settle();
    }
    void closeKeyboard()
    {
        if (auto* field = dynamic_cast<UITextField*>(window->firstResponder()))
            field->resignFirstResponder();
        settle();
    }
    std::vector<bool> shownSegments()
    {
        return {!screen().segView(WT_YHZZViewController::kTransfer).isHidden(),
            !screen().segView(WT_YHZZViewController::kBalance).isHidden(),
            !screen().segView(WT_YHZZViewController::kRecords).isHidden()};
    }
};

TEST_F(Transfer, FillsTheTransferFormWithChoicesAndAFilteredAmount)
{
    chooseItem(screen().comboBoxDirect(), 2);
    EXPECT_EQ(screen().comboBoxDirect().strTitle(), "item3");
    EXPECT_EQ(screen().comboBoxDirect().btnResponse().currentTitle(), "item3");
    EXPECT_FALSE(screen().comboBoxDirect().isListOpen());
    // Opening one list closes the other (the open direction list covers the bank box, so only
    // the other way round is within reach of a finger).
    tapCentreOf(screen().comboBoxBank().btnResponse());
    tapCentreOf(screen().comboBoxDirect().btnResponse());
    EXPECT_FALSE(screen().comboBoxBank().isListOpen());
    EXPECT_TRUE(screen().comboBoxDirect().isListOpen());
    // The open direction list lies over controls below it, so it is closed before the password
    // fields are tapped.
    tapCentreOf(screen().comboBoxDirect().btnResponse());

    // Return walks fund password, bank password, amount; after the amount the keyboard closes.
    typeInto(screen().txtZJPwd(), "fund-Secret\n");
    EXPECT_EQ(window->firstResponder(), &screen().txtBankPwd());
    headless.typeText("bank-Secret\n");
    EXPECT_EQ(window->firstResponder(), &screen().txtTotal());
    // The field is not cleared between rows, so the texts build up: the first dot is refused, 0.5
    // goes in, the letter is dropped, and .2.3 is added to make 0.5.2.3.
    const struct {
        const char* typed;
        const char* text;
    } amounts[] = {{".", ""}, {"0.5", "0.5"}, {"a", "0.5"}, {".2.3", "0.5.2.3"}};
    for (const auto& a : amounts) {
        headless.typeText(a.typed);
        EXPECT_EQ(screen().txtTotal().text(), a.text) << a.typed;
    }
    EXPECT_FALSE(
        screen().textFieldShouldChangeCharactersInRange(screen().txtTotal(), {0, 0}, "12a"));
    headless.typeText("\n");
    settle();
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(screen().segView(WT_YHZZViewController::kTransfer).frame().y, 40);
    saveScreenshotForReview("trade-transfer-filled");

    for (UITextField* field : {&screen().txtZJPwd(), &screen().txtBankPwd()}) {
        EXPECT_TRUE(field->isSecureTextEntry());
        RecordingContext context;
        GraphicsContext::Scope scope(context);
        field->drawRect(field->bounds());
        for (const std::string& text : context.texts())
            EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
    }
}

TEST_F(Transfer, SwitchingSegmentsClosesTheKeyboardAndTheDatePanels)
{
    EXPECT_EQ(shownSegments(), (std::vector<bool>{true, false, false}));
    // The keyboard is left up on purpose: the switch of segment itself has to close it.
    typeInto(screen().txtZJPwd(), "1");
    tapSegment(WT_YHZZViewController::kRecords);
    EXPECT_EQ(shownSegments(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(screen().listView().listKind(), TradeAssets);

    // The last date is opened first because its panel must be the one to disappear when the other
    // opens.
    tapCentreOf(screen().txtEndDate().textField());
    tapCentreOf(screen().txtBgnDate().textField());
    // Opening the first date closed the last date's panel.
    EXPECT_EQ(screen().txtEndDate().subview().superview(), nullptr);
    EXPECT_NE(screen().txtBgnDate().subview().superview(), nullptr);
    EXPECT_FALSE(screen().txtBgnDate().textField().text().empty());
    saveScreenshotForReview("trade-transfer-dates");

    // The panel of the first date is still open here, and it must not stay over another segment.
    tapSegment(WT_YHZZViewController::kBalance);
    EXPECT_EQ(shownSegments(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(screen().txtBgnDate().subview().superview(), nullptr);
    typeInto(screen().txtBankPwdYECX(), "9\n");
    EXPECT_EQ(window->firstResponder(), nullptr);
}

// The bold font the screen sets on the segment titles after every change widens their labels;
// the titles stay over the middle of their segments all the same, and the date panel closes by
// the system's stop item (a cross), not a titled button.
TEST_F(Transfer, SegmentTitlesStayCentredAndTheDatePanelClosesByAStopItem)
{
    UISegmentedControl& control = screen().segments();
    // The transfer segment is chosen on opening, so with this order each tap really changes the
    // choice and has the font set again.
    for (const int segment : {WT_YHZZViewController::kRecords, WT_YHZZViewController::kBalance,
             WT_YHZZViewController::kTransfer}) {
        tapSegment(segment);
        for (int i = 0; i < control.numberOfSegments(); ++i) {
            const Rect part = control.rectForSegment(i);
            // Subview i is the title of segment i. Its frame and rectForSegment share the
            // control's coordinates, so the middles compare directly.
            const Rect title = control.subviews()[std::size_t(i)]->frame();
            EXPECT_DOUBLE_EQ(title.x + title.width / 2, part.x + part.width / 2)
                << "after a tap on " << segment << ", title " << i;
        }
    }

    tapSegment(WT_YHZZViewController::kRecords);
    tapCentreOf(screen().txtBgnDate().textField());
    // The view is kept by address because it outlives its removal from the window: its superview
    // is read again after the tap on the stop item.
    UIView* panel = &screen().txtBgnDate().subview();
    ASSERT_NE(panel->superview(), nullptr);
    const auto* bar = dynamic_cast<const UIToolbar*>(panel->subviews().front().get());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->items().size(), 1u);
    EXPECT_EQ(bar->items().front()->title(), "");
    EXPECT_EQ(bar->items().front()->image(), stopItemImage());
    tapCentreOf(*bar->items().front()->view());
    EXPECT_EQ(panel->superview(), nullptr);
}

TEST_F(Transfer, LeavingEmptiesEveryFieldChoiceAndDate)
{
    // Controls in all three segments are filled before leaving, so a reset confined to the visible
    // segment would be noticed.
    chooseItem(screen().comboBoxDirect(), 1);
    chooseItem(screen().comboBoxBank(), 3);
    typeInto(screen().txtZJPwd(), "fund-Secret");
    typeInto(screen().txtBankPwd(), "bank-Secret");
    typeInto(screen().txtTotal(), "100");
    closeKeyboard();
    tapSegment(WT_YHZZViewController::kBalance);
    chooseItem(screen().comboBoxBankYECX(), 0);
    typeInto(screen().txtBankPwdYECX(), "bank-Secret");
    closeKeyboard();
    tapSegment(WT_YHZZViewController::kRecords);
    // Opening the panel also writes a date into the field, which gives two things to undo: the
    // text and the panel.
    tapCentreOf(screen().txtBgnDate().textField());

    tapToolbarItem(screen(), WTViewBaseController::ToolbarItem::Assets);
    ASSERT_NE(top(), &screen());
    tapToolbarItem(
        *dynamic_cast<WTViewBaseController*>(top()), WTViewBaseController::ToolbarItem::Transfer);
    ASSERT_EQ(top(), &screen());
    EXPECT_EQ(shownSegments(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(screen().segments().selectedSegmentIndex(), 0);
    for (UITextField* field : {&screen().txtZJPwd(), &screen().txtBankPwd(), &screen().txtTotal(),
             &screen().txtBankPwdYECX(), &screen().txtBgnDate().textField()})
        EXPECT_EQ(field->text(), "") << field->tag();
    // The stored choice and the button's title are separate, so both must be emptied.
    for (CustomComboBox* box :
        {&screen().comboBoxDirect(), &screen().comboBoxBank(), &screen().comboBoxBankYECX()}) {
        EXPECT_EQ(box->strTitle(), "");
        EXPECT_EQ(box->btnResponse().currentTitle(), "");
        EXPECT_FALSE(box->isListOpen());
    }
    EXPECT_EQ(screen().txtBgnDate().subview().superview(), nullptr);
}

}  // namespace
