#pragma once

#include "Market/CustomClasses/WebPageScreen.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIApplication.h"
#include "Web/UIWebViewDelegate.h"

#include <memory>
#include <string>

class IndexBarView;
class UIActivityIndicatorView;
class UIAlertView;
class UISegmentedControl;
class UIWebView;

// Which of the web page screens a page is shown in: the web page screen itself (screen 27),
// the home screen's front page, or a page embedded in a chart screen. Links the front page does
// not load itself go to screen 27; the other two load them in place.
enum class BroPageKind { Screen, HomeFront, Embedded };

// The in-application browser, screen 27: one web view under the navigation bar (back and
// forward control, spinner, "返回"), the index strip and the bottom tool bar. Every address the
// web view is about to load passes the link-command interpreter first (callIntraModule, in
// BroPageController+LinkCommands.cpp), which may open a native screen instead.
//
// The web view stays hidden (the screen black) until a page has finished; `reset` puts a fresh
// hidden one in its place, and the address kept in `url()` is loaded again when the screen
// next shows.
class BroPageController : public ViewBaseController,
                          public UIWebViewDelegate,
                          public WebPageScreen {
public:
    static constexpr const char* kTitle = "信息浏览";
    static constexpr const char* kFrontPagePath = "/staticize/index_qh.html";

    BroPageController();
    ~BroPageController() override;

    // Screen life.
    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void showSelfView() override;
    void viewWillDisappear(bool animated) override;
    void removeSelfView() override;

    // Pages. An address that gives no request is ignored.
    void loadUrl(const std::string& address) override;
    void seturl(const std::string& address) { m_url = address; }
    const std::string& url() const { return m_url; }
    void loadData(std::string data, std::string mimeType, std::string textEncodingName,
        const std::string& baseURL);
    void reloadCurPage();
    // A fresh, hidden web view in the place of the old one.
    void reset();
    virtual void setCurFrame(const Rect& frame) { rtFrame = frame; }
    // Back one page, unless a signed page is shown (going back would replay the user's query).
    void goBackPage();
    bool isGoBackPage() const;

    // Controls: the back/forward segments, the strip's refresh (tag 0) and information (tag 1).
    void segmentActionR(UIControl& sender);
    void btnAction(UIControl& sender) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) override;
    // Lays the screen out for the orientation: landscape gives the page the whole screen.
    void resizeViews(UIInterfaceOrientation orientation);

    // The web view's questions and reports.
    bool webViewShouldStartLoadWithRequest(
        UIWebView& webView, const URLRequest& request, UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const WebError& error) override;

    // The link commands (BroPageController+LinkCommands.cpp). Commands are taken only from a
    // link the user tapped on a page of the firm's own hosts; anything else is an ordinary
    // address. True when the asking web view is to load the address itself.
    enum class LinkOrigin { TappedLink, Other };
    bool callIntraModule(const std::string& address, LinkOrigin origin);
    // "?u=" user "&m=" mobile "&p=" digest, signed for today with the configured salt.
    std::string convertGuessURL() const override;

    virtual BroPageKind kind() const { return BroPageKind::Screen; }
    UIWebView& webView() const { return *subWebView; }
    const UIActivityIndicatorView& spinner() const { return *m_activityV; }
    const UIView* indexStrip() const { return IndexView.get(); }
    const UIView* indexTicker() const;
    const UIToolbar* bottomBar() const { return toolbar2.get(); }
    // The alert of the phone-binding command, while one was shown.
    const UIAlertView* bindingAlert() const { return usrBindAl.get(); }

protected:
    // A hidden, black web view that scales its pages and asks this screen.
    std::shared_ptr<UIWebView> makeWebView(const Rect& frame);
    // The frame a fresh web view takes on `reset`.
    virtual Rect resetFrame() const;
    static std::string frontPageAddress();
    void startSpinner();
    void stopSpinner();

    std::shared_ptr<UIWebView> subWebView;
    Rect rtFrame;

private:
    void loadNavigationControls();
    void noteWebLoadStarted();

    // BroPageController+LinkCommands.cpp.
    bool runLinkCommand(const std::string& address, LinkOrigin origin);
    bool runNumberedCommand(int number, const std::string& address);
    void bindPhone();
    void composeMessage(const std::string& address);
    void openSignedPage(const std::string& address);
    bool passOn(const std::string& address, LinkOrigin origin);

    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<IndexBarView> indexBar_;
    std::shared_ptr<UIAlertView> usrBindAl;
    std::string m_url;
    std::shared_ptr<UIActivityIndicatorView> m_activityV;
    std::shared_ptr<UISegmentedControl> m_historyControl;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
};
