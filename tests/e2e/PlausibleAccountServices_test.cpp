/*
 * Runs the engine's account requests against the local quote server and reads the outcomes from
 * the engine's account and settings state. Each scenario issues a request, lets exchange() carry
 * it and its answer, and then checks result codes, lists or the stored settings. Steps within a
 * test build on one another, because the server remembers registered numbers and uploaded lists
 * between requests.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "e2e/EngineOverQuoteServer.h"
#include "quote-server/answers/RegistrationAnswers.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Codes = std::vector<std::string>;
using PlausibleAccountServices = EngineOverQuoteServer;

// Eleven digits, which the server accepts for registration; the seven digits of "1391234" are
// refused with regresult 1.
constexpr const char* kNumber = "13912345678";

TEST_F(PlausibleAccountServices, APhoneIsRegisteredVerifiedAndStored)
{
    // The code is right but the number is unknown, so this must run before any registration. It
    // gives the third outcome, 2, beside 1 for a wrong code and 0 for success.
    e->requestValidReg(kNumber, kVerificationCode);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().vaild_uservaild, 2);  // not registered yet

    e->requestUserReg("1391234");
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().regresult, 1);
    e->requestUserReg(kNumber);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().regresult, 0);

    // No screen takes part here, so the number being bound is put into the engine state by hand
    // before verification.
    EngineInternals::account(*e).bindMobileNoTmp = kNumber;
    e->requestValidReg(kNumber, 111111);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().vaild_uservaild, 1);
    // A wrong code leaves the user id at 0, so the positive id checked further down can only come
    // from the accepted code.
    EXPECT_EQ(e->account().vaild_userid, 0);
    e->requestValidReg(kNumber, kVerificationCode);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().vaild_uservaild, 0);
    EXPECT_GT(e->account().vaild_userid, 0);
    EXPECT_EQ(fixedTextView(e->account().reg_mobilephone), kNumber);
    const PlistValue settings = stored(UserSettingsFile::fileName);
    EXPECT_EQ(settings["Phone"].stringValue(), kNumber);
    EXPECT_EQ(settings["userid"].intValue(), e->account().vaild_userid);
    EXPECT_EQ(settings["DeviceID"].stringValue().size(), 20u);

    const Codes friends = {"13800000001", "13800000002"};
    ASSERT_TRUE(e->requestMobilePhone(friends, 2, ""));
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().regresult, 0);
    // One malformed number is enough to refuse the whole batch, although the first entry was
    // accepted in the previous request.
    const Codes wrong = {"13800000001", "1380"};
    ASSERT_TRUE(e->requestMobilePhone(wrong, 2, ""));
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().regresult, 1);
}

TEST_F(PlausibleAccountServices, OwnStocksAreKeptPerUserForTheSession)
{
    // The first argument picks the direction: 1 uploads the local list, 0 downloads the server's,
    // and 2 fetches it for merging.
    EngineInternals::settings(*e).selfselstocklist = {"SH600519", "SZ000001"};
    e->requestSelStockByUserName(1, "bob", "pw");
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().selStk_Result, 0);

    // A local list unlike the uploaded one makes the difference visible: a wrong password must
    // leave SH000001 in place, while the right one replaces it with bob's two codes.
    EngineInternals::settings(*e).selfselstocklist = {"SH000001"};
    e->requestSelStockByUserName(0, "bob", "other");
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().selStk_Result, 1);
    EXPECT_EQ(e->settings().selfselstocklist, Codes{"SH000001"});
    e->requestSelStockByUserName(0, "bob", "pw");
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().selStk_Result, 0);
    EXPECT_EQ(e->settings().selfselstocklist, (Codes{"SH600519", "SZ000001"}));

    // Synchronise: the server's codes join the local list, which goes back to the server.
    EngineInternals::settings(*e).selfselstocklist = {"SZ399001", "SH600519"};
    // The fetched codes wait in selfselstocklisttmp; the local list is merged only when
    // syncSelfStock() runs.
    e->requestSelStockByUserName(2, "bob", "pw");
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->settings().selfselstocklisttmp, (Codes{"SH600519", "SZ000001"}));
    // syncSelfStock() takes no arguments, so the user and password for its upload are set in the
    // account state first.
    setFixedText(EngineInternals::account(*e).reg_username, "bob");
    setFixedText(EngineInternals::account(*e).reg_userpws, "pw");
    e->syncSelfStock();
    // Local codes keep their order and unknown server codes follow: SZ399001, SH600519 joined with
    // SH600519, SZ000001 gives three entries, the shared code once.
    EXPECT_EQ(e->settings().selfselstocklist, (Codes{"SZ399001", "SH600519", "SZ000001"}));
    ASSERT_NO_FATAL_FAILURE(exchange());
    // With the local list emptied, the three codes can only return from the server, which proves
    // the merged list was uploaded.
    EngineInternals::settings(*e).selfselstocklist.clear();
    e->requestSelStockByUserName(0, "bob", "pw");
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->settings().selfselstocklist, (Codes{"SZ399001", "SH600519", "SZ000001"}));

    // The phone form keeps a list of its own; an empty one leaves the local list.
    e->requestSelStockByMobilePhone(0, 20001, kNumber);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().selStk_Result, 0);
    // The request succeeds, yet the three codes from bob's download are still there.
    EXPECT_EQ(e->settings().selfselstocklist.size(), 3u);
}

TEST_F(PlausibleAccountServices, CrmServicesAnswer)
{
    const Codes sent = {"SH600519", "SZ000001"};
    e->requestCrmSelfStock("bob", "pw", 0, sent, 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // Success is 1 here, unlike selStk_Result, where 0 means success.
    EXPECT_EQ(e->account().synchResult, 1);
    EXPECT_EQ(e->account().stkarray, sent);

    e->requestComService("bob", "pw");
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_FALSE(e->account().ServiceInfo.empty());
    // The same text is held twice, as a string and in a fixed-size field, and the two must agree.
    EXPECT_EQ(fixedTextView(e->account().commser), e->account().ServiceInfo);

    e->requestComPws("bob", 1);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->account().tradeLoginResult, 0);
    EXPECT_FALSE(e->account().tLoginStr.empty());
}

}  // namespace
