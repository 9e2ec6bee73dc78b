#include "Trade/ViewController/WT_YHZZViewController.h"

#include "Market/CustomClasses/SegmentBand.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Trade/View/TradeFormStyle.h"
#include "Trade/View/WTListViewBase.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UITextField.h"

namespace {

constexpr int kTextSize = 15;
constexpr UIColor kFormBackground{0.208f, 0.208f, 0.208f, 0.95f};
constexpr double kBandHeight = SegmentBand::kHeight;
// Captions and controls of the transfer and balance forms.
constexpr double kCaptionX = 40;
constexpr double kCaptionWidth = 70;
constexpr double kControlX = 110;
constexpr double kControlWidth = 165;
constexpr double kRowHeight = 30;
// A choice list opens under its box, a little wider on each side, one row taller than its items.
constexpr double kListX = 100;
constexpr double kListWidth = 185;
constexpr int kListRowHeight = 30;
const std::vector<std::string> kPlaceholderItems = {"item1", "item2", "item3", "item4"};
// Under the containers: the navigation bar, the tool bar, the status bar and the band.
constexpr double kContainerShortfall = 144;
// The date panel stands over the foot of the records form; the record list under the dates.
constexpr double kPanelLift = 404;
constexpr double kPanelHeight = 260;
constexpr double kListTop = 92;
constexpr double kListShortfall = 236;
// The keyboard and its bar, and how far the transfer form moves up while it is shown.
constexpr double kKeyboardHeight = 240 + 44;
constexpr double kTransferFormLift = 44;

}  // namespace

void WT_YHZZViewController::loadSelfView()
{
    fontSize = kTextSize;
    const Rect screen = UIScreen::mainScreen().bounds();
    std::shared_ptr<UIView> root = makeRootView();

    m_segmentedControl_ =
        SegmentBand::add(*root, {"银期转账", "余额查询", "转账记录"}, screen.width);
    m_segmentedControl_->setSelectedSegmentIndex(kTransfer);
    m_segmentedControl_->addAction(
        this, &WT_YHZZViewController::segmentAction, UIControlEventValueChanged);

    for (std::size_t i = 0; i < segViews_.size(); ++i) {
        auto container = std::make_shared<UIView>(
            Rect{0, kBandHeight, screen.width, screen.height - kContainerShortfall});
        container->setBackgroundColor(kFormBackground);
        root->insertSubview(container, 1);
        segViews_[i] = container;
    }
    segViews_[kTransfer]->setTag(100);
    segViews_[kBalance]->setTag(200);
    loadYQZZView(*segViews_[kTransfer]);
    loadYECXView(*segViews_[kBalance]);
    loadZZJLView(*segViews_[kRecords], screen);

    setView(root);
    installChrome(*root, "银期转账");
    loadViewByIndex(kTransfer);
}

void WT_YHZZViewController::addCaption(
    UIView& container, const Rect& frame, const std::string& text)
{
    container.addSubview(TradeFormStyle::caption(frame, text, fontSize, UIColor::white()));
}

void WT_YHZZViewController::addButton(
    UIView& container, const Rect& frame, const std::string& title, int tag)
{
    auto button = TradeFormStyle::actionButton(frame, title, tag, fontSize, UIColor::white());
    button->addAction(this, &WT_YHZZViewController::btnAction, UIControlEventTouchUpInside);
    container.addSubview(button);
}

std::shared_ptr<CustomComboBox> WT_YHZZViewController::addComboBox(UIView& container, double y)
{
    auto box = std::make_shared<CustomComboBox>(Rect{kControlX, y, kControlWidth, kRowHeight});
    box->setContentArray(kPlaceholderItems);
    box->setTblItemHeight(kListRowHeight);
    box->attach(this);
    box->tblV().setFrame({kListX, y + kRowHeight, kListWidth,
        double(kPlaceholderItems.size() + 1) * kListRowHeight});
    box->tblV().reloadData();
    container.addSubview(box);
    return box;
}

std::shared_ptr<UITextField> WT_YHZZViewController::addField(
    UIView& container, double y, int tag, bool secure)
{
    auto field = std::make_shared<UITextField>(Rect{kControlX, y, kControlWidth, kRowHeight});
    TradeFormStyle::styleEntryField(*field);
    field->setDelegate(this);
    field->setTag(tag);
    field->setSecureTextEntry(secure);
    container.addSubview(field);
    return field;
}

void WT_YHZZViewController::loadYQZZView(UIView& container)
{
    const char* captions[] = {"转账方向:", "选择银行:", "资金密码:", "银行密码:", "转账金额:"};
    for (std::size_t i = 0; i < 5; ++i)
        addCaption(
            container, {kCaptionX, 10 + 40.0 * double(i), kCaptionWidth, kRowHeight}, captions[i]);
    txtZJPwd_ = addField(container, 90, kFundPwdTag, true);
    txtBankPwd_ = addField(container, 130, kBankPwdTag, true);
    txtTotal_ = addField(container, 170, kAmountTag, false);
    txtTotal_->setKeyboardType(UIKeyboardType::NumbersAndPunctuation);
    addButton(container, {kControlX, 220, kControlWidth, kRowHeight}, "确认转账", kTransferTag);
    // Added last, so their lists open over the fields below them.
    comboBoxBank_ = addComboBox(container, 50);
    comboBoxDirect_ = addComboBox(container, 10);
}

void WT_YHZZViewController::loadYECXView(UIView& container)
{
    addCaption(container, {kCaptionX, 10, kCaptionWidth, kRowHeight}, "选择银行:");
    addCaption(container, {kCaptionX, 50, kCaptionWidth, kRowHeight}, "银行密码:");
    txtBankPwdYECX_ = addField(container, 50, kBalanceBankPwdTag, true);
    addButton(container, {kControlX, 100, kControlWidth, kRowHeight}, "查 询", kQueryTag);
    comboBoxBankYECX_ = addComboBox(container, 10);
}

void WT_YHZZViewController::loadZZJLView(UIView& container, const Rect& screen)
{
    addCaption(container, {25, 10, 70, 30}, "起止日期:");
    addCaption(container, {25, 50, 70, 30}, "结束日期:");
    txtBgnDate_ = std::make_shared<DatePickerView>(Rect{95, 12, 120, 25});
    txtEndDate_ = std::make_shared<DatePickerView>(Rect{95, 52, 120, 25});
    for (const auto& field : {txtBgnDate_, txtEndDate_}) {
        field->subview().setFrame({0, screen.height - kPanelLift, screen.width, kPanelHeight});
        field->attach(this);
        container.addSubview(field);
    }
    addButton(container, {225, 51, 70, 27}, "确 定", kDatesTag);
    listView_ = std::make_shared<WTListViewBase>(
        Rect{0, kListTop, screen.width, screen.height - kListShortfall});
    listView_->setBackgroundColor(kFormBackground);
    container.addSubview(listView_);
}

void WT_YHZZViewController::viewWillAppear(bool animated)
{
    WTViewBaseController::viewWillAppear(animated);
    listView_->setViewType(TradeAssets);
}

void WT_YHZZViewController::endEditing()
{
    for (UITextField* field :
        {txtBankPwd_.get(), txtZJPwd_.get(), txtTotal_.get(), txtBankPwdYECX_.get()})
        field->resignFirstResponder();
}

void WT_YHZZViewController::closeDatePanels()
{
    txtBgnDate_->removePickerView();
    txtEndDate_->removePickerView();
}

void WT_YHZZViewController::loadViewByIndex(int index)
{
    m_segmentedControl_->setSelectedSegmentIndex(index);
    endEditing();
    closeDatePanels();
    if (index < kTransfer || index > kRecords)
        return;
    for (std::size_t i = 0; i < segViews_.size(); ++i)
        segViews_[i]->setHidden(int(i) != index);
}

void WT_YHZZViewController::segmentAction(UIControl&)
{
    loadViewByIndex(m_segmentedControl_->selectedSegmentIndex());
    SegmentBand::changeSegmentFont(*m_segmentedControl_);
}

// Opening one list of the transfer form closes the other; the balance form's list is alone.
void WT_YHZZViewController::comboxClick(CustomComboBox& box, UIButton&)
{
    if (&box != comboBoxDirect_.get())
        comboBoxDirect_->closeList();
    if (&box != comboBoxBank_.get())
        comboBoxBank_->closeList();
}

void WT_YHZZViewController::comboxSelect(CustomComboBox& box, const std::string& title)
{
    box.setStrTitle(title);
    box.btnResponse().setTitle(title, UIControlStateNormal);
}

void WT_YHZZViewController::DatePickerVierClick(DatePickerView& field)
{
    for (DatePickerView* other : {txtBgnDate_.get(), txtEndDate_.get()}) {
        if (other != &field)
            other->removePickerView();
    }
}

bool WT_YHZZViewController::textFieldShouldChangeCharactersInRange(
    UITextField& field, NSRange, const std::string& text)
{
    if (&field != txtTotal_.get())
        return true;
    return TradeFormStyle::acceptsNumericChange(field.text(), text);
}

bool WT_YHZZViewController::textFieldShouldReturn(UITextField& field)
{
    field.resignFirstResponder();
    changeNextTextField(field.tag() + 1);
    return true;
}

// Return walks the transfer form from the fund password to the bank password to the amount,
// and closes the keyboard after the amount and in the balance query.
void WT_YHZZViewController::changeNextTextField(int tag)
{
    UITextField* next = nullptr;
    if (m_segmentedControl_->selectedSegmentIndex() == kTransfer) {
        if (tag == kFundPwdTag)
            next = txtZJPwd_.get();
        else if (tag == kBankPwdTag)
            next = txtBankPwd_.get();
        else if (tag == kAmountTag)
            next = txtTotal_.get();
    } else if (m_segmentedControl_->selectedSegmentIndex() == kBalance &&
        tag == kBalanceBankPwdTag) {
        next = txtBankPwdYECX_.get();
    }
    if (next != nullptr)
        next->becomeFirstResponder();
}

// The transfer, query and date buttons: only "确 定" acts, closing the date panels.
void WT_YHZZViewController::btnAction(UIControl& sender)
{
    if (sender.tag() == kDatesTag)
        closeDatePanels();
}

// The screen keeps its place under the navigation bar and gives its lower part to the keyboard;
// the transfer form moves up to keep the amount in view.
void WT_YHZZViewController::showCloseKeyBoard(const Notification&)
{
    if (!isviewupdate)
        return;
    const Rect screen = UIScreen::mainScreen().bounds();
    const Rect frame = view()->frame();
    view()->setFrame({frame.x, frame.y, screen.width, screen.height - kKeyboardHeight});
    if (m_segmentedControl_->selectedSegmentIndex() == kTransfer) {
        UIView& form = *segViews_[kTransfer];
        form.setCenter({form.center().x, form.center().y - kTransferFormLift});
    }
}

void WT_YHZZViewController::hideCloseKeyBoard(const Notification&)
{
    if (!isviewupdate)
        return;
    const Rect screen = UIScreen::mainScreen().bounds();
    const Rect frame = view()->frame();
    view()->setFrame({frame.x, frame.y, screen.width, screen.height});
    UIView& form = *segViews_[kTransfer];
    form.setFrame({form.frame().x, kBandHeight, form.frame().width, form.frame().height});
}

// Leaving empties every field, choice and date text and shows the transfer form again; the
// date fields keep their dates, so the wheels open where they were left.
void WT_YHZZViewController::removeSelfView()
{
    loadViewByIndex(kTransfer);
    for (UITextField* field :
        {txtBankPwd_.get(), txtZJPwd_.get(), txtTotal_.get(), txtBankPwdYECX_.get()})
        field->setText("");
    for (CustomComboBox* box :
        {comboBoxDirect_.get(), comboBoxBank_.get(), comboBoxBankYECX_.get()}) {
        box->btnResponse().setTitle("", UIControlStateNormal);
        box->setStrTitle("");
        box->closeList();
    }
    listView_->reset();
    listView_->clearViewData();
    for (DatePickerView* field : {txtBgnDate_.get(), txtEndDate_.get()})
        field->textField().setText("");
}
