// The rows of the dispatch table for the answers this family reads: login, registration, brokers,
// the server clock, the CRM texts and own stocks on the server.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

#include "Protocol/MessageType.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"

using namespace AnswerRouting;

namespace {

// Own stocks on the server: the request kind is the operation the answer belongs to.
bool readSelStock(DataEngine& e, const Answer& a)
{
    return AccountFamily::of(e).parseSelStock(a.data(), a.length(), a.tagType);
}

// The server noticed the account in use elsewhere; it is announced once.
bool accountError(DataEngine& e, const Answer&)
{
    if (e.settings().bUserStatus == 2)
        return true;
    SettingsFamily::of(e).noteUserStatus(2);
    e.observer->fireACCOUNTERR(nullptr);
    return true;
}

// clang-format off
const AnswerRoute kRoutes[] = {
    {MessageType::kDelegateInfo, Plain, 0, body<&AccountFamily::parseDelegateInfo>, with0<&O::fireDelegateInfo>, "--委托地址或电话信息--"},
    {MessageType::kCrmSelfStock, Plain, 0, body<&AccountFamily::parseCrmSelfStock>, with0<&O::fireCrmSelfStock>, "--同步自选股--"},
    {MessageType::kComService, Plain, 0, body<&AccountFamily::parseComService>, with0<&O::fireComService>, "--解析客服专员数据--"},
    {MessageType::kComPws, Plain, 0, body<&AccountFamily::parseComPws>, with0<&O::fireComPws>, "--解析通讯密码--"},
    {MessageType::kUserReg, Plain, 0, body<&AccountFamily::parseUserReg>,
     [](DataEngine& e, const Answer&) { e.observer->fireUserReg(&e.account().regresult); }, "--用户注册--"},
    {MessageType::kValidReg, Plain, 0, body<&AccountFamily::parseValidReg>,
     [](DataEngine& e, const Answer&) { e.observer->fireValidReg(&e.account().vaild_uservaild); }, "--验证注册--"},
    {MessageType::kPcLogin, Plain, 0, body<&AccountFamily::parsePcUserLogiin>, nullptr, "--PC版用户名登录--"},
    {MessageType::kAccountError, Own, 0, accountError, nullptr},
    {MessageType::kMobilePhone, Plain, 0, body<&AccountFamily::parseMobilePhone>, with0<&O::fireMobilePhone>, "--上传推荐手机号码--"},
    {MessageType::kUserLevel, Plain, 0, body<&AccountFamily::parseUserLevel>, with0<&O::fireUserLevel>, "--取用户等级信息--"},
    {MessageType::kSelStockByPhone, Plain, 0, readSelStock, withKind<&O::fireMobileSelfSel>, "--手机号码存取自选股--"},
    {MessageType::kSelStockByName, Plain, 0, readSelStock, withKind<&O::fireNameSelfSel>, "--用户名字存取自选股--"},
    // Login: dropped while nLoginStatus is 1.
    {MessageType::kLogin, Plain, 0,
     [](DataEngine& e, const Answer& a) { return e.account().nLoginStatus != 1 && AccountFamily::of(e).parseNewMobileLogin(a.data(), a.length()); },
     with0<&O::fireNewMobileLogin>, "--L2用户登录--"},
    {MessageType::kLoginId, Plain, 0, body<&AccountFamily::parseLoginId>, with0<&O::fireLoginId>, "--解析取用户登录id--"},
    {MessageType::kServerTime, Plain, 0, body<&AccountFamily::parseServerTime>, with0<&O::fireServerTime>, "--服务器当前时间--"},
};
// clang-format on

}  // namespace

std::span<const AnswerRoute> AnswerRouting::accountRoutes()
{
    return kRoutes;
}
