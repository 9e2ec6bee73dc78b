/*
 * Shows a modal table of text rows about the app and its quote servers, and edits a tapped server
 * in a dialog. loadData rebuilds the rows from the engine when the screen appears and after a
 * press of the save button, and notes where the server rows start. A tap turns its row into an
 * index into the engine's server list and fills the dialog's two fields; saving checks those
 * fields and hands the engine a new record. The rows are copies, so a change in the engine shows
 * only after loadData has run again.
 */
#include "Market/ViewController/SoftwareInfomation.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/Bundle.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Socket/ServerInfo.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"
#include "Util/Util.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr const char* kTitle = "版本相关信息";
constexpr const char* kCellIdentifier = "Cell";
constexpr const char* kServerHeading = "行情服务器地址信息集如下：";
constexpr double kRowHeight = 30;
constexpr double kBarsHeight = 20 + 44;
constexpr int kMaxPort = 65535;

// The row is built in a fixed buffer, so snprintf cuts a longer one to 511 bytes. The format has
// to take the text first and the number, if it uses one, second.
std::string formatted(const char* format, const std::string& text, int number)
{
    char row[512];
    std::snprintf(row, sizeof row, format, text.c_str(), number);
    return row;
}

// For formats with a single %s: the 0 passed on meets no conversion, and printf-style calls ignore
// such an argument.
std::string formatted(const char* format, const std::string& text)
{
    return formatted(format, text, 0);
}

std::shared_ptr<UILabel> dialogLabel(const Rect& frame, const std::string& text)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setFont(UIFont::boldSystem(15));
    label->setTextColor(UIColor::white());
    label->setBackgroundColor(UIColor::clear());
    return label;
}

std::shared_ptr<UITextField> dialogField(const Rect& frame, UITextFieldDelegate* delegate)
{
    auto field = std::make_shared<UITextField>(frame);
    field->setBorderStyle(UITextBorderStyle::RoundedRect);
    field->setDelegate(delegate);
    return field;
}

// The integer value of the text's leading digits, as a port: nothing when it holds none or
// the number is no port, which the stored list would drop at the next start.
std::optional<int> portOf(const std::string& text)
{
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // Parsing stops at the first character that is no digit, so "8080x" gives 8080, while an empty
    // text or a leading space is an error. "0", "-5" and "70000" do parse but lie outside 1 to
    // 65535.
    if (error != std::errc() || end == text.data() || port <= 0 || port > kMaxPort)
        return std::nullopt;
    return port;
}

}  // namespace

SoftwareInfomation::SoftwareInfomation()
{
    // Both frames are in the dialog's coordinates, since willPresentAlertView puts the fields
    // there, beside labels at the same heights of 45 and 75.
    txtAddress = dialogField({70, 45, 150, 25}, this);
    txtPort = dialogField({70, 75, 150, 25}, this);
    alert = std::make_shared<UIAlertView>(
        "服务器信息设置", "\n\n\n", this, "保存", std::vector<std::string>{"关闭"});
}

void SoftwareInfomation::loadSelfView()
{
    const Rect bounds = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(bounds);
    root->setBackgroundColor(UIColor::black());

    // On a screen 480 high the table ends at 416 and the back button takes 416 to 460; both are
    // measured from kBarsHeight, so they have to change together.
    listRowView = std::make_shared<UITableView>(
        Rect{bounds.x, bounds.y, bounds.width, bounds.height - kBarsHeight},
        UITableViewStyle::Plain);
    listRowView->setBackgroundColor(UIColor::clear());
    listRowView->setSeparatorColor(UIColor{0.1f, 0.1f, 0.1f, 0.5f});
    listRowView->setRowHeight(kRowHeight);
    listRowView->setDataSource(this);
    listRowView->setDelegate(this);
    root->addSubview(listRowView);

    auto back = UIButton::buttonWithType(UIButtonType::RoundedRect);
    back->setFrame({bounds.x + 10, bounds.y + bounds.height - kBarsHeight, bounds.width - 20, 44});
    back->setTitle("返回", UIControlStateNormal);
    back->addAction(this, &SoftwareInfomation::doBack, UIControlEventTouchUpInside);
    root->addSubview(back);

    setView(root);
    setTitle(kTitle);
    titleC->setTitleText(kTitle);
}

void SoftwareInfomation::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    loadData();
    DataEngine& engine = DataEngine::Instance();
    // The fields hold the server in use only until a server row is tapped, which overwrites them
    // before the dialog opens.
    const std::string_view address = fixedTextView(engine.network().serverAddr);
    txtAddress->setText(address.empty() ? "NA" : std::string(address));
    txtPort->setText(std::to_string(engine.network().serverPort));
}

void SoftwareInfomation::viewWillDisappear(bool animated)
{
    closeKeyboard();
    ViewBaseController::viewWillDisappear(animated);
}

// The server in use is the engine's own note of it, written on the main thread when a
// connection starts, so nothing here reads what the network thread owns.
void SoftwareInfomation::loadData()
{
    const DataEngine& e = DataEngine::Instance();
    const std::string_view address = fixedTextView(e.network().serverAddr);
    listArray = {
        formatted("当前服务器:\t %s:%d", address.empty() ? "N/A" : std::string(address),
            e.network().serverPort),
        formatted("手机号码  :\t %s", std::string(fixedTextView(e.account().reg_mobilephone))),
        formatted("当前用户  :\t %s", std::string(fixedTextView(e.account().reg_username))),
        formatted("版本信息  :\t ORV Ver.%s", e.startup().strCurVerNo),
    };
    if (const std::string built = Bundle::buildDate(); !built.empty())
        listArray.push_back(formatted("编译日期  : %s", built));
    listArray.emplace_back("");
    listArray.emplace_back(kServerHeading);
    // Taken after the heading because the build date row is optional: with it the first server is
    // row 7, without it row 6.
    firstServerRow = listArray.size();
    for (const auto& server : e.network().serverAddrlist)
        listArray.push_back(
            formatted("%s:%d", std::string(fixedTextView(server->serverAddr)), server->serverPort));
    if (listRowView)
        listRowView->reloadData();
}

int SoftwareInfomation::numberOfRowsInSection(UITableView&, int)
{
    return int(listArray.size());
}

double SoftwareInfomation::heightForRowAtIndexPath(UITableView&, NSIndexPath)
{
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> SoftwareInfomation::cellForRowAtIndexPath(
    UITableView& table, NSIndexPath path)
{
    std::shared_ptr<UITableViewCell> cell =
        table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
    UILabel* label = cell->textLabel();
    label->setTextColor(UIColor::white());
    label->setFont(StandardFonts::GetSysFont2(16));
    label->setText(path.row >= 0 && std::size_t(path.row) < listArray.size()
            ? listArray[std::size_t(path.row)]
            : "");
    return cell;
}

void SoftwareInfomation::didSelectRowAtIndexPath(UITableView& table, NSIndexPath path)
{
    const std::size_t row = std::size_t(std::max(path.row, 0));
    const auto& servers = DataEngine::Instance().network().serverAddrlist;
    // Rows above firstServerRow are plain information, and the engine's list is measured as it is
    // now, not as it was when the rows were built. With firstServerRow at 7, a tap on row 9
    // selects server 2.
    if (path.row >= 0 && row >= firstServerRow && row - firstServerRow < servers.size()) {
        // The dialog shows the tapped server, so a save without edits keeps it as it was.
        curSelIndex = int(row - firstServerRow);
        const ServerInfo& server = *servers[std::size_t(curSelIndex)];
        txtAddress->setText(std::string(fixedTextView(server.serverAddr)));
        txtPort->setText(std::to_string(server.serverPort));
        alert->show();
    } else {
        // A negative index makes replaceSelectedServer return at once.
        curSelIndex = -1;
    }
    table.deselectRowAtIndexPath(path, true);
}

// The dialog's fields live with the screen; they join the dialog once it has its size.
void SoftwareInfomation::willPresentAlertView(UIAlertView& alertView)
{
    // One dialog serves every tap, so its contents are added at the first showing only; a second
    // pass would stack another pair of labels.
    if (txtAddress->superview() == &alertView)
        return;
    alertView.addSubview(dialogLabel({20, 45, 40, 25}, "地址:"));
    alertView.addSubview(txtAddress);
    alertView.addSubview(dialogLabel({20, 75, 35, 25}, "端口:"));
    alertView.addSubview(txtPort);
}

void SoftwareInfomation::alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex)
{
    // Dialogs are told apart by address, as button numbers can be the same in several; any other
    // dialog goes to the base class.
    if (&alertView != alert.get()) {
        ViewBaseController::alertViewClickedButtonAtIndex(alertView, buttonIndex);
        return;
    }
    if (buttonIndex != kSaveButton)
        return;
    replaceSelectedServer();
    // After a refused save this rebuilds the rows from an unchanged list; after an accepted one it
    // brings them back in step with the new order.
    loadData();
}

// The edited server goes to the end of the stored list, which is saved; the connection in use
// is not touched. A server the stored list could not hold again is refused and nothing changes.
void SoftwareInfomation::replaceSelectedServer()
{
    DataEngine& engine = DataEngine::Instance();
    if (curSelIndex < 0 || std::size_t(curSelIndex) >= engine.network().serverAddrlist.size())
        return;
    auto server = std::make_shared<ServerInfo>();
    const std::optional<int> port = portOf(txtPort->text());
    // The checks fill a record that is not yet in the list, so a refusal leaves nothing half
    // changed.
    if (txtAddress->text().empty() || !setFixedText(server->serverAddr, txtAddress->text()) ||
        !port) {
        hylog("server information: an address of %zu bytes or a port that is no port, not stored",
            txtAddress->text().size());
        return;
    }
    server->serverPort = *port;
    engine.replaceQuoteServer(std::size_t(curSelIndex), std::move(server));
}

bool SoftwareInfomation::textFieldShouldChangeCharactersInRange(
    UITextField& field, NSRange range, const std::string&)
{
    // The length is taken before the change: with four bytes held the next digit goes in, with
    // five only a change to a range of exactly one does. The address field is not limited here.
    return &field != txtPort.get() || field.text().size() <= kPortFieldBytes || range.length == 1;
}

bool SoftwareInfomation::textFieldShouldReturn(UITextField&)
{
    closeKeyboard();
    return true;
}

void SoftwareInfomation::closeKeyboard()
{
    txtAddress->resignFirstResponder();
    txtPort->resignFirstResponder();
}

void SoftwareInfomation::doBack(UIControl&)
{
    dismissModalViewControllerAnimated(true);
}
