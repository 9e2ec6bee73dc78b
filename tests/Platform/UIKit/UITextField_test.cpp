/*
 * Edits UITextFields by tapping the on-screen keyboard's keys or sending text through the host,
 * and checks the text, the focus, the delegate calls and the keyboard's notifications. The fixture
 * builds two fields that share one delegate, which filters characters, logs events and hands focus
 * to the next field on return. Tests that type other characters, or need other answers, replace or
 * remove that delegate first. The keyboard is one shared object that slides in and out, so a test
 * advances the loop by the slide time before it expects the "did" notifications or a finished
 * picture.
 */
#include "UIKit/UITextField.h"

#include "Graphics/RecordingContext.h"
#include "Host/HeadlessHost.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/LogCapture.h"
#include "support/Screenshots.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Takes only letters and digits, as the login name field does, and passes return along a chain.
class LoginFields : public UITextFieldDelegate {
public:
    // The range is noted before the text is judged, so refused changes are listed too. One
    // character outside letters and digits refuses the whole text, while an empty text passes.
    bool textFieldShouldChangeCharactersInRange(
        UITextField&, NSRange range, const std::string& text) override
    {
        ranges.push_back(range);
        for (const char c : text) {
            // The cast matters: isalnum is undefined for negative values, which the bytes of
            // non-ASCII text can be where char is signed.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                return false;
            }
        }
        return true;
    }
    // Focus goes straight to the next field without resigning first, so the keyboard has no reason
    // to hide in between. The last field, or one outside the chain, gives focus up. Writing the
    // bound as i + 1 also keeps an empty chain from wrapping around.
    bool textFieldShouldReturn(UITextField& field) override
    {
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            if (chain[i] == &field) {
                chain[i + 1]->becomeFirstResponder();
                return true;
            }
        }
        field.resignFirstResponder();
        return true;
    }
    void textFieldDidBeginEditing(UITextField& field) override
    {
        events.push_back("begin " + field.placeholder());
    }
    void textFieldDidEndEditing(UITextField& field) override
    {
        events.push_back("end " + field.placeholder());
    }

    // Plain pointers in the order of focus. The fixture's list of shared pointers keeps the fields
    // alive, even one removed from its superview.
    std::vector<UITextField*> chain;
    std::vector<NSRange> ranges;
    std::vector<std::string> events;
};

class UITextFieldTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
        for (const char* name : {"name", "password"}) {
            // The count before this field is added sets its place: y 60 for the first, 100 for the
            // second.
            auto field =
                std::make_shared<UITextField>(Rect{20, 60 + 40 * double(fields.size()), 280, 30});
            field->setPlaceholder(name);
            field->setBorderStyle(UITextBorderStyle::RoundedRect);
            field->setDelegate(&delegate);
            window->addSubview(field);
            delegate.chain.push_back(field.get());
            fields.push_back(field);
        }
        for (const char* name : {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
                 UIKeyboardWillHideNotification, UIKeyboardDidHideNotification}) {
            NotificationCenter::defaultCenter().addObserver(
                this, name, [this](const Notification& n) { notes.push_back(n); });
        }
    }
    void TearDown() override
    {
        // The observers capture this fixture, so they must be gone before it is destroyed, or a
        // later notification would call into a dead object.
        NotificationCenter::defaultCenter().removeObserver(this);
        UIKitTest::TearDown();
    }
    // The fields are direct subviews of the window, so their frames serve as tap positions without
    // conversion.
    void tapField(const UITextField& field)
    {
        const Rect f = field.frame();
        host.tap({f.x + 40, f.y + f.height / 2});
    }
    void tapKeys(const std::vector<std::string>& labels)
    {
        for (const std::string& label : labels) {
            // Looked up anew for each key, since a tap on "123" changes which keys are showing. A
            // width of 0 counts as a missing key; the assertion then leaves only this helper, and
            // the calling test goes on.
            const Rect key = UIKeyboard::shared().frameOfKey(label);
            ASSERT_GT(key.width, 0) << label;
            host.tap({key.x + key.width / 2, key.y + key.height / 2});
        }
    }
    std::vector<std::string> noteNames() const
    {
        std::vector<std::string> names;
        for (const Notification& n : notes) {
            names.push_back(n.name);
        }
        return names;
    }

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
    LoginFields delegate;
    std::vector<std::shared_ptr<UITextField>> fields;
    std::vector<Notification> notes;
};

TEST_F(UITextFieldTest, DelegateFilterRefusesACharacterTypedOnTheKeyboard)
{
    tapField(*fields[0]);
    ASSERT_TRUE(fields[0]->isFirstResponder());
    // "123" switches the page and types nothing, so four changes are asked about. The refused "-"
    // leaves the caret at 2, where "7" then goes.
    tapKeys({"a", "b", "123", "-", "7"});
    EXPECT_EQ(fields[0]->text(), "ab7");
    // Every change was asked about at the caret, the refused one included.
    EXPECT_EQ(delegate.ranges, (std::vector<NSRange>{{0, 0}, {1, 0}, {2, 0}, {2, 0}}));
}

TEST_F(UITextFieldTest, ReturnMovesFocusAlongTheChainAndTheKeyboardStaysUpUntilTheLast)
{
    tapField(*fields[0]);
    // Lets the slide finish, so the "did show" notification arrives before any typing.
    loop().advance(UIKeyboard::kSlideSeconds);
    host.typeText("trader\n");
    loop().advance(0);
    EXPECT_TRUE(fields[1]->isFirstResponder());
    EXPECT_FALSE(fields[0]->isEditing());
    EXPECT_TRUE(UIKeyboard::shared().isShown());
    host.typeText("pw\n");
    loop().advance(UIKeyboard::kSlideSeconds);
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(fields[0]->text(), "trader");
    EXPECT_EQ(fields[1]->text(), "pw");
    EXPECT_EQ(delegate.events,
        (std::vector<std::string>{"begin name", "end name", "begin password", "end password"}));
    // One show and one hide for the whole run: the move from the first field to the second adds no
    // notification.
    EXPECT_EQ(noteNames(),
        (std::vector<std::string>{UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
            UIKeyboardWillHideNotification, UIKeyboardDidHideNotification}));
    EXPECT_FALSE(UIKeyboard::shared().isShown());
    EXPECT_EQ(UIKeyboard::shared().window(), nullptr);
}

TEST_F(UITextFieldTest, KeyboardNotificationsCarryA240PointFrameAtTheBottom)
{
    tapField(*fields[0]);
    loop().advance(UIKeyboard::kSlideSeconds);
    ASSERT_EQ(notes.size(), 2u);
    for (const Notification& note : notes) {
        // The bounds rect has its origin at 0, while the other two are positions on the screen:
        // from y 480, just below its 480 points, up to 480 - 240 = 240.
        EXPECT_EQ(UIKeyboard::rectFromUserInfo(note.userInfo, UIKeyboardBoundsUserInfoKey),
            (Rect{0, 0, 320, 240}));
        EXPECT_EQ(UIKeyboard::rectFromUserInfo(note.userInfo, UIKeyboardFrameEndUserInfoKey),
            (Rect{0, 240, 320, 240}));
        EXPECT_EQ(UIKeyboard::rectFromUserInfo(note.userInfo, UIKeyboardFrameBeginUserInfoKey),
            (Rect{0, 480, 320, 240}));
    }
    EXPECT_EQ(UIKeyboard::shared().frame(), (Rect{0, 240, 320, 240}));
}

TEST_F(UITextFieldTest, NumberPadTypesDigitsAndTheComma)
{
    fields[0]->setKeyboardType(UIKeyboardType::NumberPad);
    // The shared delegate would refuse the comma.
    fields[0]->setDelegate(nullptr);
    tapField(*fields[0]);
    EXPECT_EQ(UIKeyboard::shared().page(), UIKeyboardPage::NumberPad);
    tapKeys({"1", "3", "8", "0", "0", "1", "3", "8", "0", "0", "0", ","});
    EXPECT_EQ(fields[0]->text(), "13800138000,");
    tapKeys({"删除"});
    EXPECT_EQ(fields[0]->text(), "13800138000");
    saveScreenshotForReview("textfield-numberpad");
}

// The caret of an empty field being edited covers no part of the placeholder; a field not
// being edited keeps its placeholder at the text's start.
TEST_F(UITextFieldTest, CaretOfAnEmptyFieldStandsLeftOfThePlaceholder)
{
    tapField(*fields[0]);
    ASSERT_TRUE(fields[0]->isFirstResponder());
    // Both fields go through the same drawing: the focused one must show a caret, the other must
    // not.
    for (const auto& field : fields) {
        RecordingContext recording;
        {
            GraphicsContext::Scope scope(recording);
            field->drawRect(field->bounds());
        }
        const auto texts = recording.operations(RecordingContext::Kind::Text);
        ASSERT_EQ(texts.size(), 1u) << field->placeholder();
        EXPECT_EQ(texts[0].text, field->placeholder());
        std::vector<Rect> carets;
        for (const auto& fill : recording.operations(RecordingContext::Kind::FillRect)) {
            // A caret is recognised only by being a fill 2 points wide, so a new caret width has
            // to be changed here as well.
            if (fill.rect.width == 2) {
                carets.push_back(fill.rect);
            }
        }
        if (field->isFirstResponder()) {
            ASSERT_EQ(carets.size(), 1u);
            // 8 is where the text starts in a field that is not being edited, as the last check of
            // the loop shows.
            EXPECT_GE(carets[0].x, 8);
            EXPECT_LE(carets[0].maxX(), texts[0].rect.x);
        } else {
            EXPECT_TRUE(carets.empty()) << field->placeholder();
            EXPECT_EQ(texts[0].rect.x, 8);
        }
    }
    saveScreenshotForReview("textfield-empty-caret");
}

TEST_F(UITextFieldTest, SecureTextNeverReachesARecordingOrTheLog)
{
    fields[1]->setSecureTextEntry(true);
    // Created before the tap, so that it is already listening when focus and typing could log
    // something.
    LogCapture log;
    tapField(*fields[1]);
    host.typeText("s3cret");
    EXPECT_EQ(fields[1]->text(), "s3cret");
    RecordingContext recording;
    {
        GraphicsContext::Scope scope(recording);
        fields[1]->drawRect(fields[1]->bounds());
    }
    // Joins the text of all recorded operations, whatever their kind, so a plain letter drawn
    // anywhere in the field would spoil the comparison with six dots.
    std::string drawn;
    for (const auto& op : recording.operations()) {
        drawn += op.text;
    }
    EXPECT_EQ(drawn, "●●●●●●");
    EXPECT_FALSE(log.contains("s3cret"));
    saveScreenshotForReview("textfield-secure");
}

TEST_F(UITextFieldTest, DeleteAndReplaceCountUtf16UnitsAcrossChineseAndPairs)
{
    fields[0]->setDelegate(nullptr);
    tapField(*fields[0]);
    host.typeText("期货😀a");
    // Two units for the Chinese characters, two for the emoji's surrogate pair and one for the
    // letter make 5.
    EXPECT_EQ(fields[0]->selectedRange(), (NSRange{5, 0}));
    // The first delete takes the "a", the second the whole pair. Removing one unit only would
    // leave half a character.
    host.pressDelete();
    host.pressDelete();
    EXPECT_EQ(fields[0]->text(), "期货");
    // Puts the caret between the two characters, so the next one lands in the middle.
    fields[0]->moveCaret(-1);
    host.typeText("指");
    EXPECT_EQ(fields[0]->text(), "期指货");
}

class ClearPolicy : public UITextFieldDelegate {
public:
    bool textFieldShouldClear(UITextField&) override { return allow; }
    bool allow = true;
};

TEST_F(UITextFieldTest, ClearButtonAsksTheDelegateAndClearsOnBeginWhenAsked)
{
    ClearPolicy policy;
    UITextField& field = *fields[0];
    field.setDelegate(&policy);
    field.setClearButtonMode(UITextFieldViewMode::Always);
    field.setText("600036");
    // Converted to window coordinates, which the host's taps use. The field stays where it is, so
    // the same rect serves both taps.
    const Rect clear = field.convertRect(field.clearButtonRect(), nullptr);
    ASSERT_GT(clear.width, 0);
    policy.allow = false;
    host.tap({clear.x + clear.width / 2, clear.y + clear.height / 2});
    EXPECT_EQ(field.text(), "600036");
    policy.allow = true;
    host.tap({clear.x + clear.width / 2, clear.y + clear.height / 2});
    EXPECT_EQ(field.text(), "");
    // The clear button empties the field without starting an edit.
    EXPECT_FALSE(field.isEditing());

    UITextField& other = *fields[1];
    other.setDelegate(nullptr);
    other.setText("old");
    other.setClearsOnBeginEditing(true);
    tapField(other);
    EXPECT_EQ(other.text(), "");
}

TEST_F(UITextFieldTest, SelectAllOnBeginLetsTheFirstKeyReplaceTheText)
{
    UITextField& field = *fields[0];
    field.setDelegate(nullptr);
    field.setText("IF1203");
    field.setSelectsAllOnBeginEditing(true);
    tapField(field);
    EXPECT_EQ(field.selectedRange(), (NSRange{0, 6}));
    // The "c" replaces the six selected units and leaves a plain caret, so the "u" is added after
    // it.
    host.typeText("cu");
    EXPECT_EQ(field.text(), "cu");
}

class Refuser : public UITextFieldDelegate {
public:
    bool textFieldShouldBeginEditing(UITextField&) override { return false; }
};

TEST_F(UITextFieldTest, FieldWhoseDelegateRefusesToBeginShowsNoKeyboard)
{
    Refuser refuser;
    fields[0]->setDelegate(&refuser);
    tapField(*fields[0]);
    EXPECT_FALSE(fields[0]->isFirstResponder());
    EXPECT_FALSE(UIKeyboard::shared().isShown());
    // Not even a "will show" may be posted when the delegate refuses.
    EXPECT_TRUE(notes.empty());
}

TEST_F(UITextFieldTest, FieldRemovedWhileEditingEndsEditingAndTheKeyboardGoes)
{
    tapField(*fields[0]);
    // The field is never told to resign: leaving the window's view tree has to end the edit by
    // itself, with the delegate still hearing of it.
    fields[0]->removeFromSuperview();
    loop().advance(UIKeyboard::kSlideSeconds);
    EXPECT_FALSE(fields[0]->isEditing());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin name", "end name"}));
    EXPECT_FALSE(UIKeyboard::shared().isShown());
}

TEST_F(UITextFieldTest, LettersKeyboardShiftsOneLetterAndTitlesReturnByType)
{
    fields[0]->setDelegate(nullptr);
    fields[0]->setReturnKeyType(UIReturnKeyType::Done);
    fields[0]->setText("");
    tapField(*fields[0]);
    EXPECT_GT(UIKeyboard::shared().frameOfKey("完成").width, 0);
    // Shift lasts for one letter, so the next key is looked up as the lower-case "q".
    tapKeys({"⇧", "Q", "q", "空格"});
    EXPECT_EQ(fields[0]->text(), "Qq ");
    // The keyboard has to be fully up before the picture is taken.
    loop().advance(UIKeyboard::kSlideSeconds);
    saveScreenshotForReview("textfield-letters");
}

}  // namespace
