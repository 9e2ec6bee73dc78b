/*
 * Decides what becomes of an address the application opens: recorded at once, passed to the
 * desktop's opener, or, for a call or message, recorded only after a sheet is confirmed. Both
 * public handlers have the signature setURLHandler is given, and the sheet's delegate ends in the
 * same recording function.
 */
#include "Host/PhoneRequests.h"

#include "Foundation/Outbox.h"
#include "Host/ExternalOpener.h"
#include "UIKit/UIActionSheet.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIWindow.h"

#include <memory>

namespace {

// Answers the confirmation sheet and keeps itself alive until the sheet has gone.
class Confirmation : public UIActionSheetDelegate {
public:
    explicit Confirmation(std::string url)
        : url_(std::move(url))
    {
    }

    static void show(const std::string& url, UIWindow& window)
    {
        auto confirmation = std::make_shared<Confirmation>(url);
        const bool call = url.rfind("tel:", 0) == 0;
        // Both prefixes are four characters long, so "tel:123" leaves "123". The caller has
        // already checked the prefix; a string shorter than four would make substr throw.
        const std::string target = url.substr(4);
        auto sheet = std::make_shared<UIActionSheet>((call ? "呼叫 " : "发送短信给 ") + target,
            confirmation.get(), "取消", "", std::vector<std::string>{call ? "呼叫" : "发送短信"});
        // The sheet is given only a plain pointer, so without this reference to itself the
        // delegate would die when show returns.
        confirmation->self_ = confirmation;
        sheet->showInView(window);
    }

    void actionSheetDidDismissWithButtonIndex(UIActionSheet& sheet, int index) override
    {
        if (index != sheet.cancelButtonIndex()) {
            recordOpenedURL(url_);
        }
        // This may destroy the object, so it comes last and no member may be touched after it. It
        // runs on cancel too.
        self_.reset();
    }

private:
    std::string url_;
    std::shared_ptr<Confirmation> self_;
};

}  // namespace

bool isPhoneServiceURL(const std::string& url)
{
    return url.rfind("tel:", 0) == 0 || url.rfind("sms:", 0) == 0;
}

bool recordOpenedURL(const std::string& url)
{
    Outbox::shared().record("open-url", {{"url", url}});
    return true;
}

bool openFromDesktop(const std::string& url)
{
    if (!isPhoneServiceURL(url)) {
        return openExternally(url);
    }
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    if (window == nullptr) {
        return false;
    }
    // True means the sheet was put up, not that the person agreed.
    Confirmation::show(url, *window);
    return true;
}
