/*
 * Builds a scrolling page of labels and buttons from configured texts, then answers taps on it.
 * loadSelfView creates everything, and the buttons share btnAction, which tells them apart by tag.
 * A telephone button opens its number directly, while a page button goes through offerPage, which
 * shows a sheet with the address and waits for the user's choice. The sheet's own tag carries that
 * choice of page over to the dismissal handler, which opens the address.
 */
#include "Market/ViewController/AboutPageController.h"

#include "Foundation/Config.h"
#include "Market/CustomClasses/ColumnLayout.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "Util/ColorConstant.h"
#include "Market/DataProvider/StartupState.h"

#include <utility>

namespace {

constexpr const char* kTitle = "关于";
// The navigation bar and the toolbar both take their height from the page, so the scroll view is
// shortened by the two together.
constexpr double kBarsHeight = UINavigationBar::kHeight + bottom_bars::kToolbarHeight;
constexpr UIColor kPageBackground{0.093f, 0.093f, 0.093f, 1};
// The sheet tags: which page the sheet offers.
constexpr int kDownloadSheet = 0;
constexpr int kHomeSheet = 1;
// The index of the sheet's one button besides cancel; a dismissal with another index opens
// nothing.
constexpr int kOpenButton = 0;
constexpr double kLineHeight = 20;

// White stands in when the colour table has no entry, so the texts stay readable on the dark page.
UIColor textColour()
{
    return ColorConstant::Instance().getColorWith("clrPriceFill").value_or(UIColor::white());
}

std::string configured(const char* key)
{
    return Config::Instance().string(key);
}

// A line count of 0 lets the label use as many lines as its frame holds, as the welcome paragraph
// does; 1 keeps it to a single line.
std::shared_ptr<UILabel> pageLabel(
    const Rect& frame, const UIFont& font, TextAlignment alignment, int lineCount)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setBackgroundColor(UIColor::clear());
    label->setFont(font);
    label->setTextColor(textColour());
    label->setTextAlignment(alignment);
    label->setNumberOfLines(lineCount);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    return label;
}

}  // namespace

void AboutPageController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto root = std::make_shared<UIView>(Rect{0, app.y, app.width, app.height});
    root->setBackgroundColor(UIColor::clear());
    const double pageHeight = app.height - kBarsHeight;
    scroll_ = std::make_shared<UIScrollView>(Rect{0, 0, app.width, pageHeight});
    scroll_->setBackgroundColor(kPageBackground);
    // One point taller than the page, so it always bounces.
    scroll_->setContentSize({app.width, pageHeight + 1});
    root->addSubview(scroll_);

    const DataEngine& engine = DataEngine::Instance();
    auto title =
        pageLabel({10, 10, app.width - 10, 30}, UIFont::boldSystem(20), TextAlignment::Center, 1);
    title->setText(engine.startup().strStartUpTitle + " V" + engine.startup().strCurVerNo);
    scroll_->addSubview(title);

    auto welcome =
        pageLabel({10, 40, app.width - 10, 120}, UIFont::system(15), TextAlignment::Left, 0);
    welcome->setText("亲爱的用户，欢迎您使用岚朔软件，您可登录岚朔手机版下载页面 " +
        configured(Config::DownloadPage) + " 或 岚朔手机版主页 " + configured(Config::HomePage) +
        " ，获得关于本软件的更多信息和服务。");
    scroll_->addSubview(welcome);

    // The two page buttons have no title and a clear background, so they act as tap areas over the
    // welcome text. That label runs from 40 to 160 down the page; the download area covers 60 to
    // 100 and the home area 100 to 140. They are added after the label and therefore lie above it.
    // Moving the label means moving these frames too.
    struct PageButton {
        int tag;
        Rect frame;
        std::string title;
    };
    const PageButton buttons[] = {
        {kDownloadPage, {10, 60, app.width - 10, 40}, ""},
        {kHomePage, {10, 100, app.width - 10, 40}, ""},
        {kServiceCall, {7, 160, 180, 20}, "客服电话: " + configured(Config::ServiceTelephone)},
        {kCooperationCall, {7, 180, 180, 20},
            "合作热线: " + configured(Config::CooperationTelephone)},
    };
    for (const PageButton& place : buttons) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(place.frame);
        button->setBackgroundColor(UIColor::clear());
        button->setTag(place.tag);
        // Only the telephone buttons have a title to style; the tap areas stay invisible.
        if (!place.title.empty()) {
            button->setTitle(place.title, UIControlStateNormal);
            button->setTitleColor(textColour(), UIControlStateNormal);
            button->titleLabel().setFont(UIFont::system(15));
        }
        button->addAction(this, &AboutPageController::btnAction, UIControlEventTouchUpInside);
        scroll_->addSubview(button);
    }

    // The address and the notice: the configuration's lines (two each), one label a line.
    const std::pair<const char*, Rect> blocks[] = {
        {Config::PostalAddress, {10, 200, app.width - 10, 40}},
        {Config::RightsNotice, {10, 260, app.width - 40, 40}},
    };
    for (const auto& [key, frame] : blocks) {
        // This compares pointers, not text. It works because the table above holds the
        // configuration constants themselves; a key copied into another buffer would not match.
        const TextAlignment alignment =
            key == Config::RightsNotice ? TextAlignment::Right : TextAlignment::Left;
        ColumnLayout lines(frame.x, frame.y, frame.width);
        // Each configured line takes a 20-point strip, so two address lines fill 200 to 240 and
        // end before the notice begins at 260. A longer address would run into the notice from its
        // fourth line on.
        for (const std::string& line : Config::Instance().list(key)) {
            auto label = pageLabel(lines.take(kLineHeight), UIFont::system(15), alignment, 1);
            label->setText(line);
            scroll_->addSubview(label);
        }
    }

    setView(root);
    setTitle(kTitle);
    titleC->setTitleText(kTitle);
    addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});
}

UIView* AboutPageController::buttonWithTag(int tag) const
{
    // Labels share the scroll view with the buttons, so the type is checked as well as the tag.
    // The result is null when no button has the tag, and scroll_ must already have been built by
    // loadSelfView.
    for (const auto& view : scroll_->subviews()) {
        if (dynamic_cast<UIButton*>(view.get()) != nullptr && view->tag() == tag)
            return view.get();
    }
    return nullptr;
}

// The numbers come from the build's configuration, never from what the user typed.
void AboutPageController::btnAction(UIControl& sender)
{
    switch (sender.tag()) {
    case kServiceCall:
        UIApplication::sharedApplication().openURL("tel:" + configured(Config::ServiceTelephone));
        break;
    case kCooperationCall:
        UIApplication::sharedApplication().openURL(
            "tel:" + configured(Config::CooperationTelephone));
        break;
    case kDownloadPage:
        offerPage(Config::DownloadPage, "登录岚朔手机版下载页面", kDownloadSheet);
        break;
    case kHomePage: offerPage(Config::HomePage, "登录岚朔手机版主页", kHomeSheet); break;
    default: break;
    }
}

void AboutPageController::offerPage(const char* address, const char* buttonTitle, int sheetTag)
{
    // The sheet is kept in a member so that it outlives this call and the dismissal can be matched
    // against it. Its title is the address itself, letting the user see where the button leads.
    sheet_ = std::make_shared<UIActionSheet>(
        configured(address), this, "取消", "", std::vector<std::string>{buttonTitle});
    sheet_->setTag(sheetTag);
    sheet_->showInView(*view());
}

void AboutPageController::actionSheetDidDismissWithButtonIndex(
    UIActionSheet& sheet, int buttonIndex)
{
    // A dismissal of an earlier sheet, since replaced in sheet_, is ignored, as is cancelling.
    if (&sheet != sheet_.get() || buttonIndex != kOpenButton)
        return;
    // A tag other than kHomeSheet means the download page, so a third kind of sheet would need its
    // own case here.
    const char* page = sheet.tag() == kHomeSheet ? Config::HomePage : Config::DownloadPage;
    UIApplication::sharedApplication().openURL(configured(page));
}
