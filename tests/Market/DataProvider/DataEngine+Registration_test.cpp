/*
 * Checks how the engine sends and reads three account exchanges: registration (2903), verification
 * (2904) and recommendation (2908). Most parsing tests hand a body straight to the account parser,
 * while the announcement test sends it through the engine's dispatch so that an attached listener
 * hears the result. A successful verification copies the number waiting in bindMobileNoTmp into
 * the account and updates user.plist, so both are prepared before each test. The request tests
 * compare the bytes sent and what is left in the queue.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/FundAnswerFixtures.h"
#include "Market/DataProvider/QueuedEngineTest.h"
#include "Market/DataProvider/RequestCase.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "quote-server/answers/AnswerBody.h"
#include "support/EngineInternals.h"
#include "support/LogCapture.h"
#include "Market/DataProvider/StartupState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fx = FundAnswerFixtures;
using Bytes = std::vector<uint8_t>;

constexpr const char* kNumber = "13912345678";
constexpr const char* kStoredDeviceId = "7001abcdef012345678";  // 19 characters

class Registration : public QueuedEngineTest {
protected:
    // The verification answer carries a user id but no phone number, so the number has to be
    // waiting in bindMobileNoTmp beforehand. The device id is stored without its mark, which lets
    // a test see the mark being added.
    void SetUp() override
    {
        QueuedEngineTest::SetUp();
        PlistValue settings = UserSettingsFile::defaults(e->startup().strCurVerNo);
        settings.set("DeviceID", kStoredDeviceId);
        store("user.plist", settings);
        EngineInternals::account(*e).bindMobileNoTmp = kNumber;
    }
    // The return value says whether the body could be read, not whether the binding succeeded: a
    // lone result byte of 3 also gives true.
    bool verify(const Bytes& body)
    {
        return AccountFamily::of(*e).parseValidReg(body.data(), int(body.size()));
    }
};

// Keeps what it hears in order of arrival, so one comparison covers both the order and the
// results. Two of the callbacks read the result as an int32_t, although the answer carries it as
// one byte; a recommendation is noted without its result.
struct RegistrationListener : DataEngineOberverInterface {
    std::vector<std::string> heard;
    void responseUserReg(const void* result) override
    {
        heard.push_back("UserReg:" + std::to_string(*static_cast<const int32_t*>(result)));
    }
    void responseValidReg(const void* result) override
    {
        heard.push_back("ValidReg:" + std::to_string(*static_cast<const int32_t*>(result)));
    }
    void responseMobilePhone(const void*) override { heard.push_back("MobilePhone"); }
};

TEST_F(Registration, EachVerificationResultAndWhatItStores)
{
    struct Case {
        int8_t result;
        bool bound;
    };
    // The -2 checks that the sign of the result byte survives into vaild_uservaild.
    const Case cases[] = {
        {0, true}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {-2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        // Every round needs a fresh file, as the first one leaves a user id, a phone number and a
        // marked device id that would spoil the checks of the refused results after it.
        PlistValue settings = UserSettingsFile::defaults(e->startup().strCurVerNo);
        settings.set("DeviceID", kStoredDeviceId);
        store("user.plist", settings);
        // The 7 makes clearing visible: a refused result has to bring it to 0 and a binding to
        // 30042.
        EngineInternals::account(*e).vaild_userid = 7;
        setFixedText(EngineInternals::account(*e).reg_mobilephone, "");
        LogCapture log;

        AnswerBody answer;
        answer.i8(c.result);
        // Only a result of 0 is followed by a user id. A refused answer ends after its single byte
        // and is still a whole answer.
        if (c.bound)
            answer.i32(30042);
        ASSERT_TRUE(verify(answer.bytes()));

        EXPECT_EQ(e->account().vaild_uservaild, c.result);
        EXPECT_EQ(e->account().vaild_userid, c.bound ? 30042 : 0);
        EXPECT_EQ(fixedTextView(e->account().reg_mobilephone), c.bound ? kNumber : "");
        const PlistValue file = stored("user.plist");
        EXPECT_EQ(file["userid"].intValue(), c.bound ? 30042 : 0);
        EXPECT_EQ(file["Phone"].stringValue(), c.bound ? kNumber : "");
        // A binding appends one letter to the stored id, so 19 characters become 20; a refusal
        // leaves the id alone.
        EXPECT_EQ(file["DeviceID"].stringValue(),
            c.bound ? std::string(kStoredDeviceId) + "A" : kStoredDeviceId);
        EXPECT_EQ(file["Timer2"].doubleValue(), 5.2);  // the other keys stay
        EXPECT_EQ(log.contains("--用户ID已保存--"), c.bound);
        // The phone number must stay out of the log even when the binding succeeds.
        EXPECT_FALSE(log.contains(kNumber));
    }
}

TEST_F(Registration, VerifyingAgainKeepsOneMarkOnTheDeviceId)
{
    // The second pass finds an id that already ends in the mark. Appending without looking would
    // give "AA".
    const Bytes bound = AnswerBody().i8(0).i32(30042).bytes();
    ASSERT_TRUE(verify(bound));
    ASSERT_TRUE(verify(bound));
    EXPECT_EQ(stored("user.plist")["DeviceID"].stringValue(), std::string(kStoredDeviceId) + "A");
}

TEST_F(Registration, ABindingWithoutAStoredDeviceIdMakesOneFirst)
{
    // The defaults are stored without a DeviceID here, so the binding has to create one: 19
    // characters beginning with 7001, then the mark, 20 in all.
    store("user.plist", UserSettingsFile::defaults(e->startup().strCurVerNo));
    ASSERT_TRUE(verify(AnswerBody().i8(0).i32(1).bytes()));
    const std::string id = stored("user.plist")["DeviceID"].stringValue();
    ASSERT_EQ(id.size(), 20u);
    EXPECT_EQ(id.substr(0, 4), "7001");
    EXPECT_EQ(id.back(), 'A');
}

TEST_F(Registration, AFailedWriteIsReportedAndNotAnnouncedAsStored)
{
    std::filesystem::remove(path("user.plist"));
    std::filesystem::create_directory(path("user.plist"));  // no file can replace it
    LogCapture log;
    // The answer itself is readable, so parsing returns true even though the file cannot be
    // written.
    ASSERT_TRUE(verify(AnswerBody().i8(0).i32(30042).bytes()));
    // The doubled backslash is deliberate: the logged text holds a backslash and the letter n, not
    // a line break.
    EXPECT_TRUE(log.contains("--保存用户ID到plist文件失败\\n--"));
    EXPECT_FALSE(log.contains("--用户ID已保存--"));
    EXPECT_EQ(e->account().vaild_userid, 30042);  // memory keeps the binding for this run
    EXPECT_EQ(fixedTextView(e->account().reg_mobilephone), kNumber);
}

TEST_F(Registration, ANumberTooLongToKeepIsNotKeptButTheIdIs)
{
    // Sixty-four digits do not fit reg_mobilephone. The number held before has to stay whole
    // instead of being overwritten by a shortened one, while the user id is taken over as usual.
    EngineInternals::account(*e).bindMobileNoTmp = std::string(64, '1');
    setFixedText(EngineInternals::account(*e).reg_mobilephone, "13800000000");
    ASSERT_TRUE(verify(AnswerBody().i8(0).i32(5).bytes()));
    EXPECT_EQ(fixedTextView(e->account().reg_mobilephone), "13800000000");
    EXPECT_EQ(e->account().vaild_userid, 5);
}

TEST_F(Registration, CutAnswersChangeNothing)
{
    // The 9s differ from the values in the answers below, so any field written before a refusal
    // would show in the snapshot.
    EngineInternals::account(*e).regresult = 9;
    EngineInternals::account(*e).vaild_uservaild = 9;
    EngineInternals::account(*e).vaild_userid = 9;
    const auto held = [this] {
        return std::to_string(e->account().regresult) + " " +
            std::to_string(e->account().vaild_uservaild) + " " +
            std::to_string(e->account().vaild_userid) + " " +
            std::to_string(stored("user.plist")["userid"].intValue());
    };
    const Bytes result = AnswerBody().i8(1).bytes();
    fx::expectEveryPrefixRefused("registration", &AccountFamily::parseUserReg, result, held);
    fx::expectEveryPrefixRefused("recommendation", &AccountFamily::parseMobilePhone, result, held);
    // The cut after one byte is the telling one: result 0 without its user id must be refused,
    // while a lone nonzero result is a complete answer.
    fx::expectEveryPrefixRefused(
        "verification", &AccountFamily::parseValidReg, AnswerBody().i8(0).i32(30042).bytes(), held);
}

TEST_F(Registration, EachResultIsAnnouncedAndTheLatestKeepsRegresult)
{
    RegistrationListener listener;
    e->observer->attachObserver(&listener);
    for (int8_t result : {0, 1, 2})
        receive(2903, AnswerBody().i8(result).bytes());
    for (int8_t result : {0, 1, 2, 3})
        receive(2908, AnswerBody().i8(result).bytes());
    // Registration and recommendation share regresult, so the last recommendation, 3, has replaced
    // the registration result 2.
    EXPECT_EQ(e->account().regresult, 3);
    receive(2903, AnswerBody().i8(1).bytes());  // a registration after a recommendation
    EXPECT_EQ(e->account().regresult, 1);
    // Result 3 clears the user id and the next answer sets it to 8. The cut answer after them must
    // not clear it again, which the last check confirms.
    receive(2904, AnswerBody().i8(3).bytes());
    receive(2904, AnswerBody().i8(0).i32(8).bytes());
    receive(2904, AnswerBody().i8(0).bytes());  // cut: dropped, not announced
    receive(2903, {});                          // empty: skipped
    e->observer->deatchObserver(&listener);

    const std::vector<std::string> expected = {"UserReg:0", "UserReg:1", "UserReg:2", "MobilePhone",
        "MobilePhone", "MobilePhone", "MobilePhone", "UserReg:1", "ValidReg:3", "ValidReg:0"};
    EXPECT_EQ(listener.heard, expected);
    EXPECT_EQ(e->account().vaild_userid, 8);
}

TEST_F(Registration, RequestsCarryTheirFields)
{
    const std::vector<std::string> one = {"5"};
    const std::vector<std::string> two = {"13800000001", "13800000002"};
    // Texts go out as a two-byte length, low byte first, then their characters. The verification
    // code comes before the number: 135790 is 0x0002126E, sent as 6E 12 02 00. A recommendation
    // starts with the name, though it is the last argument, followed by the count and the numbers.
    // That count is held between 0 and the numbers given, so 5 asked with one given sends 1, and
    // -1 sends 0.
    const RequestCase cases[] = {
        {"registration", [](DataEngine& d) { d.requestUserReg("139"); }, 2903, 0,
            {3, 0, '1', '3', '9'}},
        {"verification", [](DataEngine& d) { d.requestValidReg("139", 135790); }, 2904, 0,
            {0x6E, 0x12, 0x02, 0, 3, 0, '1', '3', '9'}},
        {"one friend", [&](DataEngine& d) { d.requestMobilePhone(one, 1, ""); }, 2908, 0,
            {0, 0, 1, 0, 1, 0, '5'}},
        {"no friend", [&](DataEngine& d) { d.requestMobilePhone(two, 0, ""); }, 2908, 0,
            {0, 0, 0, 0}},
        {"more asked than given", [&](DataEngine& d) { d.requestMobilePhone(one, 5, "u"); }, 2908,
            0, {1, 0, 'u', 1, 0, 1, 0, '5'}},
        {"a negative count", [&](DataEngine& d) { d.requestMobilePhone(one, -1, ""); }, 2908, 0,
            {0, 0, 0, 0}},
    };
    expectRequests(*e, cases);
}

TEST_F(Registration, RequestsThatDoNotFitAreRefusedWithoutLoggingTheNumbers)
{
    // Nineteen numbers of 13 bytes fill 251 of the 256 bytes after the name and count; a
    // twentieth does not fit.
    std::vector<std::string> friends(19, "13800000000");
    LogCapture log;
    EXPECT_TRUE(e->requestMobilePhone(friends, int(friends.size()), ""));
    friends.push_back("13800000020");
    EXPECT_FALSE(e->requestMobilePhone(friends, int(friends.size()), ""));
    // With its two length bytes this number would take 257 bytes.
    e->requestUserReg(std::string(255, '1'));
    e->requestValidReg(std::string(64, '2'), 1);  // cannot be kept once bound
    // Only the request with nineteen numbers was queued; the three refused ones left nothing
    // behind.
    EXPECT_EQ(queued().size(), 1u);
    EXPECT_FALSE(log.contains("13800000020"));
    EXPECT_FALSE(log.contains(std::string(64, '2')));
    EXPECT_FALSE(log.contains(std::string(255, '1')));
}

}  // namespace
