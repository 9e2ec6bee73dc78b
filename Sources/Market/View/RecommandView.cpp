/*
 * Turns the result code held by the engine into an alert when an answer comes; a code outside 0 to
 * 3 ends early and leaves the previous alert in verdict_.
 */
#include "Market/View/RecommandView.h"

#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UIAlertView.h"

const char* RecommandView::verdictOf(int32_t result)
{
    switch (result) {
    case 0: return "\n推荐成功\n您的好友将收到短信通知";
    case 1: return "\n手机号码有误";
    case 2: return "\n您未登录，请登录";
    case 3: return "\n推荐过程中出现错误";
    default: return nullptr;
    }
}

void RecommandView::responseMobilePhone(const void*)
{
    const char* message = verdictOf(DataEngine::Instance().account().regresult);
    if (message == nullptr)
        return;
    verdict_ = std::make_shared<UIAlertView>("提示", message, nullptr, "好");
    verdict_->show();
}
