/*
 * Runs a browser screen around one web view that is replaced, never reused, when the screen is
 * reset. An address passed to loadUrl is stored and requested; the web view then asks
 * webViewShouldStartLoadWithRequest, where it is opened outside the application, taken as a
 * command or allowed to load. The finish report unhides the web view and stops the spinner. While
 * the web view is still hidden, showSelfView requests the stored address again, which is how a
 * reset screen gets its page back. The views must be built by loadSelfView before layout or reset
 * has an effect.
 */
#include "Market/ViewController/BroPageController.h"

#include "Foundation/Config.h"
#include "Foundation/Log.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/PhoneUnbinding.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RequestData.h"
#include "Market/View/IndexBarView.h"
#include "Market/ViewController/LinkCommand.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISegmentedControl.h"
#include "Web/UIWebView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNavigationBarHeight = 44;
// What the page leaves of the screen's height below the status bar: the bars and the strip in
// portrait, the navigation bar and the status bar in landscape.
constexpr double kPortraitChrome = bottom_bars::kIndexStripGap;
constexpr double kLandscapeChrome = 53;
// A fresh web view's height: the screen's application frame less these.
constexpr double kPortraitResetChrome = 111;
constexpr double kLandscapeResetChrome = 35;
constexpr double kSpinnerSide = 22;
constexpr Point kPortraitSpinnerCentre{70, 22};
constexpr Point kLandscapeSpinnerCentre{70, 17.5};
constexpr double kHistoryControlWidth = 90;
constexpr double kHistoryControlHeight = 30;
constexpr float kHistoryTint = 0.384f;
constexpr int kInformationPage = 12;
constexpr int kBindAgainButton = 1;
// One id serves every web load, so clearing it needs no record of which page asked.
constexpr int32_t kWebRequestId = 0;

// The values are the segment indexes of the history control, and the code casts both ways between
// them, so they must follow the order of the segments.
enum class HistorySegment { Back = 0, Forward = 1 };

// Loads the page view is told to forget, or a frame cut off by the next navigation: no failure
// the user needs to see, and the next page's load goes on.
bool isIgnoredLoadError(const WebError& error)
{
    return (error.domain == "NSURLErrorDomain" && error.code == -999) ||
        (error.domain == "WebKitErrorDomain" && error.code == 102);
}

}  // namespace

BroPageController::BroPageController()
{
    // The callback captures a bare this, so the destructor has to unregister it. A rotation it
    // ignores is made good in viewWillAppear, which reads the orientation again.
    NotificationCenter::defaultCenter().addObserver(
        this, UIApplicationDidChangeStatusBarOrientationNotification, [this](const Notification&) {
            // Only the screen on display turns with the device; the others lay out as they
            // appear, and the front page and embedded pages are laid out by their owners.
            if (kind() != BroPageKind::Screen || !isViewLoaded() || view()->window() == nullptr)
                return;
            resizeViews(UIApplication::sharedApplication().statusBarOrientation());
            removeMenuView();
        });
}

BroPageController::~BroPageController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // The spinner hangs in the navigation controller's view, not in this screen's own, so it would
    // stay there after the screen is gone.
    if (m_activityV)
        m_activityV->removeFromSuperview();
}

std::string BroPageController::frontPageAddress()
{
    return WebPages::webAddress(WebPages::WebHost::News, kFrontPagePath);
}

// The view starts hidden and only webViewDidFinishLoad reveals it, so a half-loaded page is not
// seen. showSelfView also reads the hidden state as a sign that no page has finished yet.
std::shared_ptr<UIWebView> BroPageController::makeWebView(const Rect& frame)
{
    auto web = std::make_shared<UIWebView>(frame);
    web->setBackgroundColor(UIColor::black());
    web->setMultipleTouchEnabled(true);
    web->setHidden(true);
    web->setScalesPageToFit(true);
    web->setDelegate(this);
    return web;
}

// Builds the views in portrait positions; viewWillAppear corrects them through resizeViews before
// display. The root view is set before the chrome is added to this screen, and the strip and
// ticker are kept because resizeViews has to move them. The subclasses override this without
// creating spinner or strip, so those members stay null there.
void BroPageController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto root = std::make_shared<UIView>(Rect{0, 0, app.width, app.height - kNavigationBarHeight});
    root->setBackgroundColor(UIColor::black());
    rtFrame = root->bounds();
    subWebView = makeWebView(rtFrame);
    root->addSubview(subWebView);

    setView(root);

    m_activityV =
        std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::WhiteLarge);
    m_activityV->setFrame({0, 0, kSpinnerSide, kSpinnerSide});
    m_activityV->setCenter(kPortraitSpinnerCentre);
    m_activityV->setHidesWhenStopped(true);
    m_activityV->setHidden(true);

    setTitle(kTitle);
    titleC->setTitleText(kTitle);
    loadNavigationControls();
    // The strip stands above the tool bar, the index ticker over it.
    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    const FootIndexStrip foot = addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .strip = ScreenChrome::Strip::AtFoot,
            .menu = standardMenu()});
    IndexView = foot.strip.view;
    indexBar_ = foot.ticker;
}

void BroPageController::loadNavigationControls()
{
    auto back = std::make_shared<UIBarButtonItem>("返回", UIBarButtonItemStyle::Bordered);
    // The weak owner is passed along with the callback because the callback itself uses a bare
    // this.
    back->setTarget(weak_from_this(), [this](UIBarButtonItem&) { backBtn(); });
    navigationItem().setLeftBarButtonItem(back);

    // Two empty titles are what give the control its two segments.
    m_historyControl = std::make_shared<UISegmentedControl>(std::vector<std::string>{"", ""});
    m_historyControl->setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    m_historyControl->setBackgroundColor(UIColor::clear());
    m_historyControl->setTintColor(UIColor{kHistoryTint, kHistoryTint, kHistoryTint, 1});
    // A momentary control keeps no segment selected, so tapping the same arrow twice reports two
    // changes and goes two pages.
    m_historyControl->setMomentary(true);
    m_historyControl->setMultipleTouchEnabled(false);
    m_historyControl->setFrame({0, 0, kHistoryControlWidth, kHistoryControlHeight});
    m_historyControl->addAction(
        this, &BroPageController::segmentActionR, UIControlEventValueChanged);
    // The segments show the arrow pictures over their empty titles; touches go to the control.
    for (const auto& [segment, imageName] : {std::pair{HistorySegment::Back, "Left_TR.png"},
             std::pair{HistorySegment::Forward, "Right_TR.png"}}) {
        auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed(imageName));
        arrow->setUserInteractionEnabled(false);
        // The cell depends on the control's size, so the frame has to be set before the arrows are
        // placed. With even halves of the 90 point width, the centres fall at 22.5 and 67.5.
        const Rect cell = m_historyControl->rectForSegment(int(segment));
        arrow->setCenter({cell.x + cell.width / 2, cell.y + cell.height / 2});
        m_historyControl->addSubview(arrow);
    }
    navigationItem().setRightBarButtonItem(std::make_shared<UIBarButtonItem>(m_historyControl));
}

const UIView* BroPageController::indexTicker() const
{
    return indexBar_.get();
}

void BroPageController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    // The device may have turned while this screen was off display, when the observer does
    // nothing.
    resizeViews(m_orientation);
    titleC->resizeView();
    // Over the navigation bar, which rebuilds its own subviews from its items on every layout.
    if (UINavigationController* nav = navigationController();
        m_activityV != nullptr && nav != nullptr) {
        const UINavigationBar& bar = nav->navigationBar();
        // Inserted on every appearance, since viewWillDisappear takes the spinner out again.
        nav->view()->insertSubviewAbove(m_activityV, &bar);
    }
}

// Loads the stored address only when the web view is hidden and idle, that is, when no page has
// finished in it and none is on its way. A page already on show is left as the user last saw it.
// The spinner is started by webViewShouldStartLoadWithRequest if the load is let through.
void BroPageController::showSelfView()
{
    UIApplication::sharedApplication().setStatusBarHidden(false);
    if (subWebView && subWebView->isHidden() && !subWebView->isLoading() && !m_url.empty())
        subWebView->loadRequest(URLRequest::withAddress(m_url));
}

void BroPageController::viewWillDisappear(bool animated)
{
    ViewBaseController::viewWillDisappear(animated);
    stopSpinner();
    // The navigation bar is shared: the spinner goes with the screen.
    if (m_activityV)
        m_activityV->removeFromSuperview();
}

// The fresh web view is hidden, which makes showSelfView load the stored address next time. The
// old one no longer reports to this screen, so the spinner must be stopped here.
void BroPageController::removeSelfView()
{
    reset();
    stopSpinner();
}

// The address is stored before the checks, so a call made before the view is built still counts:
// showSelfView loads it later. An empty address clears the stored one and leaves the current page
// alone.
void BroPageController::loadUrl(const std::string& address)
{
    m_url = address;
    if (address.empty() || !subWebView)
        return;
    // Started before the request, so that webViewShouldStartLoadWithRequest can still stop it when
    // a command takes the address.
    startSpinner();
    subWebView->loadRequest(URLRequest::withAddress(address));
}

// The stored address is untouched, so the strip's refresh still goes to that address and not to
// this data.
void BroPageController::loadData(std::string data, std::string mimeType,
    std::string textEncodingName, const std::string& baseURL)
{
    if (subWebView)
        subWebView->loadData(
            std::move(data), std::move(mimeType), std::move(textEncodingName), baseURL);
}

void BroPageController::reloadCurPage()
{
    if (subWebView)
        subWebView->reload();
}

// The frame is meant for use inside the screen's view, hence the zero top in place of the
// application frame's offset. In portrait an application frame 460 points high gives a web view of
// 349. The subclasses return their stored frame instead, because their owners size them.
Rect BroPageController::resetFrame() const
{
    Rect frame = UIScreen::mainScreen().applicationFrame();
    frame.y = 0;
    const UIInterfaceOrientation orientation =
        UIApplication::sharedApplication().statusBarOrientation();
    frame.height -= isLandscape(orientation) ? kLandscapeResetChrome : kPortraitResetChrome;
    return frame;
}

// Swaps the web view for a new one, dropping the page and its history, while the stored address
// stays. Before the view is built there is nothing to swap and the call does nothing.
void BroPageController::reset()
{
    if (!isViewLoaded())
        return;
    if (subWebView) {
        // Detached first, so that a late report from the old view cannot reveal the new one or
        // stop its spinner.
        subWebView->setDelegate(nullptr);
        subWebView->removeFromSuperview();
    }
    view()->setTransform(CGAffineTransform::identity());
    const Rect frame = resetFrame();
    subWebView = makeWebView(frame);
    // Called after the new web view exists, because an override may move the web view as well as
    // store the frame.
    setCurFrame(frame);
    // An open menu must stay above the page; otherwise the web view goes to the very back, under
    // the strip and bars.
    if (customMenuV && customMenuV->superview() == view().get())
        view()->insertSubviewBelow(subWebView, customMenuV.get());
    else
        view()->insertSubview(subWebView, 0);
}

void BroPageController::goBackPage()
{
    if (!subWebView || !subWebView->request())
        return;
    // The mark is looked for anywhere in the address; a page that has it stays on show.
    if (subWebView->request()->url.find("/27") == std::string::npos)
        subWebView->goBack();
}

bool BroPageController::isGoBackPage() const
{
    return subWebView && subWebView->canGoBack();
}

void BroPageController::segmentActionR(UIControl& sender)
{
    // A sender of another type is ignored, and so is a segment index other than 0 or 1, which
    // matches no case below.
    const auto* control = dynamic_cast<UISegmentedControl*>(&sender);
    if (control == nullptr || !subWebView)
        return;
    switch (HistorySegment(control->selectedSegmentIndex())) {
    case HistorySegment::Back:
        if (subWebView->canGoBack())
            subWebView->goBack();
        break;
    case HistorySegment::Forward:
        if (subWebView->canGoForward())
            subWebView->goForward();
        break;
    }
}

void BroPageController::btnAction(UIControl& sender)
{
    switch (IndexStrip::Button(sender.tag())) {
    case IndexStrip::Button::Refresh:
        // Refresh requests the stored address afresh, unlike reloadCurPage, which reloads what the
        // web view holds.
        if (!m_url.empty())
            loadUrl(m_url);
        break;
    case IndexStrip::Button::Information:
        ScreenNavigator::active().jumpToBrowser(kInformationPage, "");
        break;
    }
}

void BroPageController::alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex)
{
    // The alert is recognised by identity, so every other alert goes to the base class. In the
    // binding alert, only button 1 has an effect.
    if (&alertView != usrBindAl.get()) {
        ViewBaseController::alertViewClickedButtonAtIndex(alertView, buttonIndex);
        return;
    }
    if (buttonIndex != kBindAgainButton)
        return;
    clearBindPhoneNumber();
    // The registration screen is returned to if popViewEx succeeds, and opened anew only if it
    // does not.
    if (ScreenNavigator* navigator = ScreenNavigator::current();
        navigator && !navigator->popViewEx(true, ScreenId::Registration))
        navigator->switchCurView(int(ScreenId::Registration), std::nullopt);
}

// Needs the strip, so it does nothing on screens that have none, such as the embedded and front
// pages.
void BroPageController::resizeViews(UIInterfaceOrientation orientation)
{
    if (!isViewLoaded() || !IndexView)
        return;
    UIApplication::sharedApplication().setStatusBarHidden(false);
    const Rect bounds = UIScreen::mainScreen().bounds();
    // Sorting the two sides makes the result independent of whether the screen reports its bounds
    // turned. For 320 by 480 in landscape, the width is 480, the height 320 and the web view 320 -
    // 53 = 267 high.
    const double longSide = std::trunc(std::max(bounds.width, bounds.height));
    const double shortSide = std::trunc(std::min(bounds.width, bounds.height));
    view()->setTransform(CGAffineTransform::identity());
    const bool landscape = isLandscape(orientation);
    const double width = landscape ? longSide : shortSide;
    const double height = landscape ? shortSide : longSide;
    if (m_activityV)
        m_activityV->setCenter(landscape ? kLandscapeSpinnerCentre : kPortraitSpinnerCentre);
    subWebView->setFrame({0, 0, width, height - (landscape ? kLandscapeChrome : kPortraitChrome)});
    layOutBottomBars(landscape, IndexView.get(), indexBar_.get());
    m_orientation = orientation;
}

void BroPageController::startSpinner()
{
    // The embedded and front pages create no spinner, so the shared load code passes through here
    // without effect.
    if (!m_activityV)
        return;
    m_activityV->setHidden(false);
    m_activityV->startAnimating();
}

void BroPageController::stopSpinner()
{
    if (!m_activityV)
        return;
    m_activityV->stopAnimating();
    m_activityV->setHidden(true);
}

// While a page of the front page or of a chart screen loads, the network indicator shows.
void BroPageController::noteWebLoadStarted()
{
    auto entry = std::make_shared<RequestData>();
    entry->reqId = kWebRequestId;
    // The entry holds the time the load began. It is added before the notification is posted, so
    // listeners find it in place.
    entry->curDistance = RunLoop::main().now();
    DataEngine::Instance().addRequestObserver(entry);
    NotificationCenter::defaultCenter().post("kRequestNotification");
}

bool BroPageController::webViewShouldStartLoadWithRequest(
    UIWebView&, const URLRequest& request, UIWebViewNavigationType type)
{
    const LinkOrigin origin =
        type == UIWebViewNavigationType::LinkClicked ? LinkOrigin::TappedLink : LinkOrigin::Other;
    const std::string& address = request.url;
    // A tapped link to the bare root of a portal host leaves the application, and the web view is
    // told not to load it. The same address reached in another way goes on to the checks below.
    if (origin == LinkOrigin::TappedLink &&
        LinkCommand::isRootOfHost(address, Config::Instance().list(Config::PortalHosts))) {
        DataEngine::Instance().clearRequestObserver(kWebRequestId);
        UIApplication::sharedApplication().openURL(address);
        return false;
    }
    if (kind() != BroPageKind::Screen)
        noteWebLoadStarted();
    const bool load = callIntraModule(address, origin);
    if (load)
        startSpinner();
    else if (!subWebView->isLoading())  // a command may have put another page in this view
        stopSpinner();
    return load;
}

void BroPageController::webViewDidFinishLoad(UIWebView& webView)
{
    hylog("webViewDidFinishLoad");
    // From here on showSelfView leaves the page alone, until reset puts in a hidden view again.
    webView.setHidden(false);
    stopSpinner();
    DataEngine::Instance().clearRequestObserver(kWebRequestId);
}

void BroPageController::webViewDidFailLoadWithError(UIWebView&, const WebError& error)
{
    hylog("load Page error domain:%s, code:%d", error.domain.c_str(), error.code);
    // The request entry and the spinner are kept, as they now belong to the load that follows.
    // After a real failure a fresh web view remains hidden, so showSelfView tries the address
    // again.
    if (isIgnoredLoadError(error))
        return;
    DataEngine::Instance().clearRequestObserver(kWebRequestId);
    stopSpinner();
}
