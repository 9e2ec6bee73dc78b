// Full frames of the account screens (login, phone binding, verification code, account
// information) on a 320 x 480 window, each on top of a navigation controller as the client
// shows it.

#include "EngineFullFrame.h"

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/ViewController/AccountInfoController.h"
#include "Market/ViewController/RegistController.h"
#include "Market/ViewController/SubscriberLoginC.h"
#include "Market/ViewController/VerifyCodeController.h"
#include "UIKit/UINavigationController.h"
#include "support/EngineInternals.h"

#include <memory>

namespace {

// A subscriber holding every listed right, so the account rows show their dates.
void holdLogin()
{
    DataEngine& engine = DataEngine::Instance();
    setFixedText(EngineInternals::account(engine).reg_username, "hytest");
    setFixedText(EngineInternals::account(engine).reg_mobilephone, "13912345678");
    auto power = std::make_shared<UserPower>();
    power->login_result = 0;
    power->islogin = 1;
    power->login_power = ~uint64_t{0};
    power->powerlist.resize(15);
    EngineInternals::account(engine).userpower = power;
}

void BM_LoginScreenFrame(benchmark::State& state)
{
    runScreenFrames<SubscriberLoginC>(state);
}
BENCHMARK(BM_LoginScreenFrame)->Unit(benchmark::kMillisecond);

void BM_PhoneBindingFrame(benchmark::State& state)
{
    runScreenFrames<RegistController>(state);
}
BENCHMARK(BM_PhoneBindingFrame)->Unit(benchmark::kMillisecond);

void BM_VerificationCodeFrame(benchmark::State& state)
{
    runScreenFrames<VerifyCodeController>(state);
}
BENCHMARK(BM_VerificationCodeFrame)->Unit(benchmark::kMillisecond);

void BM_AccountInformationFrame(benchmark::State& state)
{
    runScreenFrames<AccountInfoController>(state, holdLogin);
}
BENCHMARK(BM_AccountInformationFrame)->Unit(benchmark::kMillisecond);

}  // namespace
