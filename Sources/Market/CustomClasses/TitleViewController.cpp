/*
 * Shows one label as the whole view of the controller. The text is kept in titleStr_ as well, so a
 * title given before the view is loaded is there when loadView builds the label. The setters load
 * the view themselves, and loadView ends with resizeView, which gives the label its size for the
 * orientation.
 */
#include "Market/CustomClasses/TitleViewController.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/Log.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

constexpr double kPortraitHeight = 44;
constexpr double kLandscapeHeight = 35;
constexpr double kFontSize = 19;
constexpr double kMinimumFontSize = 14;
constexpr double kSecurityNameFontSize = 14;
constexpr int kSecurityNameWidth = 130;
constexpr std::size_t kMarketPrefixLength = 2;

}  // namespace

TitleViewController::TitleViewController(std::string title)
    : titleStr_(std::move(title))
{
}

void TitleViewController::loadView()
{
    titleView_ = std::make_shared<UILabel>(
        Rect{0, 0, UIScreen::mainScreen().bounds().width, kPortraitHeight});
    titleView_->setBackgroundColor(UIColor::clear());
    titleView_->setText(titleStr_);
    titleView_->setTextColor(UIColor::white());
    titleView_->setTextAlignment(TextAlignment::Center);
    titleView_->setAdjustsFontSizeToFitWidth(true);
    titleView_->setMinimumFontSize(kMinimumFontSize);
    titleView_->setFont(UIFont::boldSystem(kFontSize));
    setView(titleView_);
    resizeView();
}

void TitleViewController::setTitleText(const std::string& title)
{
    hylog("width:%d", StandardFonts::GetSysFontWidth(int(kMinimumFontSize)));
    titleStr_ = title;
    // Asking for the view runs loadView on first use; without it titleView_ could still be null on
    // the next line.
    view();
    titleView_->setText(titleStr_);
}

void TitleViewController::setTitleColor(const UIColor& color)
{
    view();
    titleView_->setTextColor(color);
}

void TitleViewController::resizeView()
{
    // Before the view is loaded there is nothing to size, and loadView calls this method again
    // once the label exists.
    if (!titleView_)
        return;
    const Rect bounds = UIScreen::mainScreen().bounds();
    const bool landscape = isLandscape(UIApplication::sharedApplication().statusBarOrientation());
    // Takes the longer side in landscape and the shorter in portrait, so the result is the same
    // whether or not the bounds turn with the device: 320 by 480 gives 480 or 320.
    const double width =
        landscape ? std::max(bounds.width, bounds.height) : std::min(bounds.width, bounds.height);
    titleView_->setFrame({0, 0, width, landscape ? kLandscapeHeight : kPortraitHeight});
    // With all four margins flexible and the size fixed, the label keeps its frame size when its
    // superview is resized.
    titleView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin |
        UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleTopMargin |
        UIViewAutoresizingFlexibleBottomMargin);
}

void TitleViewController::setSecurityTitle(const std::string& name, const std::string& code)
{
    const std::string shortName =
        Gdip::getDspStringEX(name, UIFont::boldSystem(kSecurityNameFontSize), kSecurityNameWidth);
    // "SH600000" becomes "600000". A code of two characters or fewer gives an empty string, and
    // the size test keeps substr from throwing on one shorter than the prefix.
    const std::string bareCode =
        code.size() > kMarketPrefixLength ? code.substr(kMarketPrefixLength) : "";
    setTitleText(shortName + " " + bareCode);
}
