/*
 * Provides the common ground for form screens: a grouped table filled from section descriptions,
 * helpers that make its rows, and a button that puts the keyboard away. buildForm comes first,
 * since it creates the table and the close button that other methods use. The table then asks for
 * its rows through the data source methods, which read sections_ and keep finished cells in
 * cells_. Rows with content hold the form's own views and cannot be selected; rows without it act
 * as links and end in linkSelected.
 */
#include "Market/ViewController/AccountFormScreen.h"

#include "Foundation/Config.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"

#include <cmath>

namespace {

constexpr double kNavigationBarHeight = 44;
constexpr double kStatusBarHeight = 20;
constexpr double kCloseButtonSide = 30;
// Measured up from the keyboard's top edge to the button's top; with a 30-point button this leaves
// a gap of 2 points.
constexpr double kCloseButtonLift = 32;
constexpr double kCloseButtonInset = 4;
constexpr Rect kCloseButtonStart{0, 0, 25, 25};
constexpr Rect kFormRowFrame{10, 0, 300, 50};

}  // namespace

// The menu is not set here, so it keeps the default of ScreenChrome.
const ScreenChrome AccountFormScreen::kFormChrome{
    .toolbar = ScreenChrome::Toolbar::AtFoot, .rightButton = ScreenChrome::RightButton::Search};

void AccountFormScreen::buildForm(
    const std::string& title, std::vector<FormSection> sections, const ScreenChrome& chrome)
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto root = std::make_shared<UIView>(app);
    sections_ = std::move(sections);
    // One empty list per section, matching sections_ in length because cellForRowAtIndexPath
    // indexes both by section. Assigning also drops cells kept from an earlier build, which would
    // still show the old rows' views.
    cells_.assign(sections_.size(), {});
    table_ =
        std::make_shared<UITableView>(UIScreen::mainScreen().bounds(), UITableViewStyle::Grouped);
    table_->setDataSource(this);
    table_->setDelegate(this);
    root->addSubview(table_);

    closeBtn = UIButton::buttonWithType(UIButtonType::Custom);
    closeBtn->setFrame(kCloseButtonStart);
    closeBtn->setImage(UIImage::imageNamed("close.png"), UIControlStateNormal);
    closeBtn->addAction(this, &AccountFormScreen::closeAction, UIControlEventTouchUpInside);
    closeBtn->setHidden(true);
    // Added after the table so that it lies above the rows when it appears.
    root->addSubview(closeBtn);

    setView(root);
    addScreenChrome(*this, chrome);

    setTitle(title);
    titleC->setTitleText(title);
}

// Needs buildForm to have run, because both views go into table_. As subviews of the table they
// scroll with the rows, and their frames are in the table's coordinates.
void AccountFormScreen::addServiceTelephone(
    const Rect& buttonFrame, const Rect& labelFrame, const UIFont& font)
{
    telButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    telButton_->setFrame(buttonFrame);
    telButton_->setImage(UIImage::imageNamed("Tel.png"), UIControlStateNormal);
    telButton_->addAction(this, &AccountFormScreen::telAction, UIControlEventTouchUpInside);
    table_->addSubview(telButton_);

    auto label = std::make_shared<UILabel>(labelFrame);
    label->setBackgroundColor(UIColor::clear());
    label->setFont(font);
    label->setText("客服电话: " + Config::Instance().string(Config::ServiceTelephone));
    table_->addSubview(label);
}

// The phone's dialler takes the call; the number is the configured one, never typed text.
void AccountFormScreen::telAction(UIControl&)
{
    UIApplication::sharedApplication().openURL(
        "tel:" + Config::Instance().string(Config::ServiceTelephone));
}

void AccountFormScreen::endEditing()
{
    // Whichever field is being edited gives up the keyboard; for the others the call has no
    // effect.
    for (UIView* field : formFields())
        field->resignFirstResponder();
}

void AccountFormScreen::closeAction(UIControl&)
{
    // Hidden at once, without waiting for the keyboard's own notification.
    closeBtn->setHidden(true);
    endEditing();
}

bool AccountFormScreen::textFieldShouldReturn(UITextField& field)
{
    field.resignFirstResponder();
    return true;
}

// Just above the keyboard's left end, over the screen's own area.
void AccountFormScreen::showCloseKeyBoard(const Notification& notification)
{
    // Nothing happens while isviewupdate is false, before buildForm has made the button, or when
    // the button is already showing.
    if (!isviewupdate || closeBtn == nullptr || !closeBtn->isHidden())
        return;
    const Rect keyboard =
        UIKeyboard::rectFromUserInfo(notification.userInfo, UIKeyboardBoundsUserInfoKey);
    const double screenHeight = std::floor(UIScreen::mainScreen().bounds().height);
    // The two bar heights turn a screen position into one within the area below the bars. On a
    // 480-point screen with a 216-point keyboard the top is 480 - 216 - 20 - 44 - 32 = 168, so the
    // button ends at 198, just above the keyboard's edge at 200.
    closeBtn->setFrame({keyboard.x + kCloseButtonInset,
        screenHeight - keyboard.height - kStatusBarHeight - kNavigationBarHeight - kCloseButtonLift,
        kCloseButtonSide, kCloseButtonSide});
    closeBtn->setHidden(false);
}

void AccountFormScreen::hideCloseKeyBoard(const Notification&)
{
    if (isviewupdate && closeBtn != nullptr)
        closeBtn->setHidden(true);
}

// The tag is set before showing, so a delegate serving several notices can tell them apart. The
// alert is returned for callers that need to keep or compare it.
std::shared_ptr<UIAlertView> AccountFormScreen::showNotice(const std::string& title,
    const std::string& message, const std::string& button, UIAlertViewDelegate* delegate, int tag)
{
    auto alert = std::make_shared<UIAlertView>(title, message, delegate, button);
    alert->setTag(tag);
    alert->show();
    return alert;
}

// The number pad has no return key, so the close button is the way to dismiss it. Starting to edit
// clears what the field held, which means a digit cannot be corrected by tapping back into it.
std::shared_ptr<UITextField> AccountFormScreen::makeNumberField(const Rect& frame)
{
    auto field = std::make_shared<UITextField>(frame);
    field->setKeyboardType(UIKeyboardType::NumberPad);
    field->setBorderStyle(UITextBorderStyle::RoundedRect);
    field->setClearButtonMode(UITextFieldViewMode::Always);
    field->setClearsOnBeginEditing(true);
    field->setDelegate(this);
    return field;
}

// The caption takes the first 100 points of a 300-point row. The field keeps its own frame, read
// in the row's coordinates, so it has to start at 100 or beyond to stay clear of the caption.
std::shared_ptr<UIView> AccountFormScreen::captionedRow(
    const std::string& caption, const std::shared_ptr<UIView>& field)
{
    auto row = std::make_shared<UIView>(kFormRowFrame);
    row->setBackgroundColor(UIColor::clear());
    auto label = std::make_shared<UILabel>(Rect{0, 10, 100, 30});
    label->setBackgroundColor(UIColor::clear());
    label->setFont(UIFont::boldSystem(18));
    label->setText(caption);
    row->addSubview(label);
    row->addSubview(field);
    return row;
}

// The button comes back without an action or a parent; the caller attaches the action, and
// buttonRow can supply the row.
std::shared_ptr<UIButton> AccountFormScreen::makeActionButton(
    const std::string& title, const Rect& frame)
{
    auto button = UIButton::buttonWithType(UIButtonType::RoundedRect);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    return button;
}

std::shared_ptr<UIView> AccountFormScreen::buttonRow(const std::shared_ptr<UIButton>& button)
{
    auto row = std::make_shared<UIView>(kFormRowFrame);
    row->setBackgroundColor(UIColor::clear());
    row->addSubview(button);
    return row;
}

// The text view is as wide as the row but takes its height separately. It neither scrolls nor
// accepts typing, so text needing more than that height is not reachable.
std::shared_ptr<UIView> AccountFormScreen::hintRow(
    const Rect& rowFrame, double height, const std::string& text, TextAlignment alignment)
{
    auto row = std::make_shared<UIView>(rowFrame);
    row->setBackgroundColor(UIColor::clear());
    auto hint = std::make_shared<UITextView>(Rect{0, 0, rowFrame.width, height});
    hint->setEditable(false);
    hint->setScrollEnabled(false);
    hint->setBackgroundColor(UIColor::clear());
    hint->setFont(UIFont::boldSystem(14));
    hint->setTextAlignment(alignment);
    hint->setText(text);
    row->addSubview(hint);
    return row;
}

void AccountFormScreen::replaceTopWith(ScreenId slot)
{
    if (ScreenNavigator* navigator = ScreenNavigator::current()) {
        // The pop comes first so that the new screen takes this one's place instead of covering
        // it. After it only the navigator and the slot are used, no member of this object, so the
        // pop may release this screen.
        navigator->popView(false);
        navigator->switchCurView(int(slot), std::nullopt);
    }
}

// Returns null for a path outside the form, which the callers test. The pointer leads into
// sections_ and is good only until buildForm replaces the sections.
const AccountFormScreen::FormRow* AccountFormScreen::rowAt(NSIndexPath path) const
{
    if (path.section < 0 || std::size_t(path.section) >= sections_.size())
        return nullptr;
    const std::vector<FormRow>& rows = sections_[std::size_t(path.section)].rows;
    return path.row >= 0 && std::size_t(path.row) < rows.size() ? &rows[std::size_t(path.row)]
                                                                : nullptr;
}

int AccountFormScreen::numberOfSectionsInTableView(UITableView&)
{
    return int(sections_.size());
}

int AccountFormScreen::numberOfRowsInSection(UITableView&, int section)
{
    return section >= 0 && std::size_t(section) < sections_.size()
        ? int(sections_[std::size_t(section)].rows.size())
        : 0;
}

std::string AccountFormScreen::titleForHeaderInSection(UITableView&, int section)
{
    return section >= 0 && std::size_t(section) < sections_.size()
        ? sections_[std::size_t(section)].title
        : std::string();
}

double AccountFormScreen::heightForRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    const FormRow* row = rowAt(path);
    // A path outside the form gets the table's default height.
    return row ? row->height : table.rowHeight();
}

// The rows are few and hold the form's own views, so each keeps its one cell.
std::shared_ptr<UITableViewCell> AccountFormScreen::cellForRowAtIndexPath(
    UITableView&, NSIndexPath path)
{
    const FormRow* row = rowAt(path);
    if (row == nullptr)
        return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "");
    std::vector<std::shared_ptr<UITableViewCell>>& kept = cells_[std::size_t(path.section)];
    // The first request for a section fills its list with empty entries; later calls ask for the
    // same size and leave the kept cells alone.
    kept.resize(sections_[std::size_t(path.section)].rows.size());
    // A reference, so that the assignment below stores the new cell in the kept list.
    std::shared_ptr<UITableViewCell>& cell = kept[std::size_t(path.row)];
    if (cell != nullptr)
        return cell;
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "");
    cell->textLabel()->setText(row->title);
    cell->textLabel()->setFont(UIFont::boldSystem(16));
    // A content row shows no highlight, since taps belong to the views inside it. A row without
    // content gets a highlight and an arrow, marking it as a link.
    if (row->content != nullptr) {
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->contentView()->addSubview(row->content);
    } else {
        cell->setSelectionStyle(UITableViewCellSelectionStyle::Blue);
        cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

std::optional<NSIndexPath> AccountFormScreen::willSelectRowAtIndexPath(
    UITableView&, NSIndexPath path)
{
    const FormRow* row = rowAt(path);
    // Returning no path refuses the selection, so didSelectRowAtIndexPath is reached by a tap on
    // link rows only.
    if (row == nullptr || row->content != nullptr)
        return std::nullopt;
    return path;
}

void AccountFormScreen::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    // The highlight is cleared before linkSelected, which may move to another screen; otherwise
    // the row could still be marked on return.
    table.deselectRowAtIndexPath(path, true);
    linkSelected(path);
}
