// What the user does with the account on the screens: logging in and out, binding a number and
// forgetting what is held. These change the engine's memory only; the screens keep user.plist.
#include "Market/DataProvider/Account/AccountFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Account/AccountFamily.h"

#include <utility>

namespace {

// The login answer awaited: taken while a login is awaited or none is, dropped once given up.
enum LoginStatus : int8_t { kLoginAwaited = 0, kLoginGivenUp = 1, kLoggedOut = 2 };

}  // namespace

// The state of the login awaited: a login the user typed (its answer is taken), one given up
// after waiting too long (its late answer is dropped), or none, before a login the client
// sends by itself.
void AccountFacet::awaitLogin()
{
    EngineSteps::engine(*this).account_->state_.nLoginStatus = kLoginAwaited;
}

void AccountFacet::giveUpLogin()
{
    EngineSteps::engine(*this).account_->state_.nLoginStatus = kLoginGivenUp;
}

void AccountFacet::markLoggedOut()
{
    EngineSteps::engine(*this).account_->state_.nLoginStatus = kLoggedOut;
}

// Ends the session: requests no longer carry its id.
void AccountFacet::endSession()
{
    EngineSteps::engine(*this).account_->state_.cur_sessionid = 0;
}

// Forgets the user name and password held (what user.plist keeps is the caller's).
void AccountFacet::forgetAccount()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.account_->state_.reg_username.fill('\0');
    e.account_->state_.reg_userpws.fill('\0');
}

// Forgets the bound number, the number being bound, and the user id a binding gave.
void AccountFacet::forgetBoundNumber()
{
    EngineSteps::engine(*this).account_->state_.reg_mobilephone.fill('\0');
}

void AccountFacet::forgetNumberBeingBound()
{
    EngineSteps::engine(*this).account_->state_.bindMobileNoTmp.clear();
}

void AccountFacet::forgetUserId()
{
    EngineSteps::engine(*this).account_->state_.vaild_userid = 0;
}

// The number the user asks to bind; its verification binds it.
void AccountFacet::noteNumberBeingBound(std::string number)
{
    EngineSteps::engine(*this).account_->state_.bindMobileNoTmp = std::move(number);
}

// The number bound to the account; one that does not fit its field is refused (false).
bool AccountFacet::keepBoundNumber(std::string_view number)
{
    return setFixedText(EngineSteps::engine(*this).account_->state_.reg_mobilephone, number);
}
