// What the user does with the account on the screens: logging in and out, binding a number and
// forgetting what is held. These change the engine's memory only; the screens keep user.plist.
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Account/AccountFamily.h"

#include <utility>

namespace {

// The login answer awaited: taken while a login is awaited or none is, dropped once given up.
enum LoginStatus : int8_t { kLoginAwaited = 0, kLoginGivenUp = 1, kLoggedOut = 2 };

}  // namespace

void DataEngine::awaitLogin()
{
    account_->state_.nLoginStatus = kLoginAwaited;
}

void DataEngine::giveUpLogin()
{
    account_->state_.nLoginStatus = kLoginGivenUp;
}

void DataEngine::markLoggedOut()
{
    account_->state_.nLoginStatus = kLoggedOut;
}

void DataEngine::endSession()
{
    account_->state_.cur_sessionid = 0;
}

void DataEngine::forgetAccount()
{
    account_->state_.reg_username.fill('\0');
    account_->state_.reg_userpws.fill('\0');
}

void DataEngine::forgetBoundNumber()
{
    account_->state_.reg_mobilephone.fill('\0');
}

void DataEngine::forgetNumberBeingBound()
{
    account_->state_.bindMobileNoTmp.clear();
}

void DataEngine::forgetUserId()
{
    account_->state_.vaild_userid = 0;
}

void DataEngine::noteNumberBeingBound(std::string number)
{
    account_->state_.bindMobileNoTmp = std::move(number);
}

bool DataEngine::keepBoundNumber(std::string_view number)
{
    return setFixedText(account_->state_.reg_mobilephone, number);
}
