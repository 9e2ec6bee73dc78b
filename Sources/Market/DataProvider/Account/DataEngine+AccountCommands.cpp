// What the user does with the account on the screens: logging in and out, binding a number and
// forgetting what is held. These change the engine's memory only; the screens keep user.plist.
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Account/AccountFamily.h"

#include <utility>

namespace {

// The login answer awaited: taken while a login is awaited or none is, dropped once given up.
enum LoginStatus : int8_t { kLoginAwaited = 0, kLoginGivenUp = 1, kLoggedOut = 2 };

}  // namespace

// The state of the login awaited: a login the user typed (its answer is taken), one given up
// after waiting too long (its late answer is dropped), or none, before a login the client
// sends by itself.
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

// Ends the session: requests no longer carry its id.
void DataEngine::endSession()
{
    account_->state_.cur_sessionid = 0;
}

// Forgets the user name and password held (what user.plist keeps is the caller's).
void DataEngine::forgetAccount()
{
    account_->state_.reg_username.fill('\0');
    account_->state_.reg_userpws.fill('\0');
}

// Forgets the bound number, the number being bound, and the user id a binding gave.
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

// The number the user asks to bind; its verification binds it.
void DataEngine::noteNumberBeingBound(std::string number)
{
    account_->state_.bindMobileNoTmp = std::move(number);
}

// The number bound to the account; one that does not fit its field is refused (false).
bool DataEngine::keepBoundNumber(std::string_view number)
{
    return setFixedText(account_->state_.reg_mobilephone, number);
}
