/*
 * Feeds hand-made login answers to the engine and checks what they leave behind, both in memory
 * and in user.plist, then checks the login requests as bytes in the queue. A test first presets
 * the engine through EngineInternals, next parses an answer, and last reads the result through the
 * engine's own accessors or from the stored file. An accepted answer shows in three places: the
 * userpower object, the session number and the user status. The name and password come from what
 * the engine already holds, so they have to be in place before the answer is parsed.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Encryption/Des/DESEncryption.h"
#include "Foundation/Config.h"
#include "Foundation/WallClock.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/AccountAnswerFixtures.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "quote-server/QuoteReply.h"
#include "support/EngineInternals.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "Market/DataProvider/StartupState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fx = AccountAnswerFixtures;
using Bytes = std::vector<uint8_t>;

// The tests expect this session after an answer whose session they did not set, so it has to equal
// the one fx::Login carries by default.
constexpr uint64_t kSession = 0x1122334455667788ull;
// Differs from kSession, so a test can tell a session that was kept from one taken out of the
// answer.
constexpr uint64_t kHeldSession = 77;

class LoginMessages : public OfflineEngineTest {
protected:
    // Takes the body alone, without a packet header. The test about dropping an answer goes
    // through procResponse instead, because that decision needs the whole packet.
    bool parse(const Bytes& body)
    {
        return AccountFamily::of(*e).parseNewMobileLogin(body.data(), int(body.size()));
    }
    // Puts the account where a login request would leave it. The tests set no name or password in
    // the answer, so what gets stored can only come from here.
    void holdAccount(const char* name, const char* password)
    {
        setFixedText(EngineInternals::account(*e).reg_username, name);
        setFixedText(EngineInternals::account(*e).reg_userpws, password);
    }
    // Reads the password back from the file rather than from memory. "(none)" means Pwd holds no
    // data, which includes an empty text, and "(bad)" means data is there but does not decipher
    // with the configured key.
    std::string storedPassword()
    {
        const PlistValue file = stored("user.plist");
        const PlistValue::Data* data = file["Pwd"].data();
        if (!data)
            return "(none)";
        return decipherPassword(*data, Config::Instance().string(Config::PasswordCipherKey))
            .value_or("(bad)");
    }
    // Local midnight of the day, plus hours.
    static double at(int year, int month, int day, int hours = 0)
    {
        return WallClock::fromLocal({.year = year, .month = month, .day = day, .hour = hours});
    }
};

// Runs every row on the same engine, so each one first resets the file, the account, the session
// and the status.
TEST_F(LoginMessages, EachResultCodeSetsTheSessionStatusAndStoredAccount)
{
    struct Case {
        int8_t result;
        bool islogin;
        uint64_t session;
        int32_t status;
        bool keepsAccount;   // in memory
        bool storesAccount;  // Name and Pwd in user.plist
    };
    // Codes 0 and 7 log in with status 0, while 6, 9 and 10 log in with status 1. Code 10 leaves
    // session 0 instead of the one in the answer, and 6 keeps the account in memory without
    // storing it. The other rows, including the negative code and 11, are refusals: the held
    // session stays and the account is cleared.
    const Case cases[] = {
        {0, true, kSession, 0, true, true},
        {1, false, kHeldSession, 1, false, false},
        {2, false, kHeldSession, 1, false, false},
        {3, false, kHeldSession, 1, false, false},
        {4, false, kHeldSession, 1, false, false},
        {5, false, kHeldSession, 1, false, false},
        {6, true, kSession, 1, true, false},
        {7, true, kSession, 0, true, true},
        {8, false, kHeldSession, 1, false, false},
        {9, true, kSession, 1, true, true},
        {10, true, 0, 1, true, true},
        {11, false, kHeldSession, 1, false, false},
        {-1, false, kHeldSession, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        // Without a fresh file, the name and password stored by the row for 0 would still be there
        // when the row for 1 expects none.
        store("user.plist", UserSettingsFile::defaults(e->startup().strCurVerNo));
        holdAccount("alice", "secret");
        EngineInternals::account(*e).cur_sessionid = kHeldSession;
        // 2 is neither of the expected statuses, so a 0 or 1 seen afterwards must have been
        // written by the parser.
        EngineInternals::settings(*e).bUserStatus = 2;
        LogCapture log;

        fx::Login answer;
        answer.result = c.result;
        answer.mask = 1;
        answer.codes = {fx::validity(2024, 1, 1, 2030, 12, 31)};
        ASSERT_TRUE(parse(answer.body()));

        ASSERT_NE(e->account().userpower, nullptr);
        EXPECT_EQ(e->account().userpower->login_result, c.result);
        EXPECT_EQ(e->account().userpower->islogin, c.islogin);
        EXPECT_EQ(e->account().cur_sessionid, c.session);
        EXPECT_EQ(e->settings().bUserStatus, c.status);
        EXPECT_EQ(e->account().userpower->login_power, 1u);  // the mask is read wherever it begins
        EXPECT_EQ(fixedTextView(e->account().reg_username), c.keepsAccount ? "alice" : "");
        EXPECT_EQ(fixedTextView(e->account().reg_userpws), c.keepsAccount ? "secret" : "");

        const PlistValue file = stored("user.plist");
        // The fallback is true, so a row with status 1 passes only if the file really holds
        // ChargeTag as false.
        EXPECT_EQ(file["ChargeTag"].boolValue(true), c.status == 0);
        EXPECT_EQ(file["Name"].stringValue(), c.storesAccount ? "alice" : "");
        EXPECT_EQ(storedPassword(), c.storesAccount ? "secret" : "(none)");
        EXPECT_EQ(log.contains("--用户信息已保存--"), c.storesAccount);
        // The session number must not reach the log in decimal, even for the codes that accept it.
        EXPECT_FALSE(log.contains(std::to_string(kSession)));
        EXPECT_EQ(file["Timer1"].doubleValue(), 15.1);  // the other keys stay
    }
}

// Counterpart of the row for code 6 above, where a held name lets the password stay in memory.
// With an empty name the password is cleared, yet the login still counts.
TEST_F(LoginMessages, AWrongPasswordWithoutAHeldUserNameForgetsThePassword)
{
    holdAccount("", "secret");
    fx::Login answer;
    answer.result = 6;
    ASSERT_TRUE(parse(answer.body()));
    EXPECT_EQ(fixedTextView(e->account().reg_userpws), "");
    EXPECT_EQ(e->account().userpower->islogin, 1);
}

// With remembering off, a login keeps the name but no password, and forgets one stored before.
TEST_F(LoginMessages, ThePasswordIsStoredOnlyWhileTheAccountIsRemembered)
{
    for (const bool remembered : {true, false}) {
        SCOPED_TRACE(remembered);
        PlistValue settings = UserSettingsFile::defaults(e->startup().strCurVerNo);
        // An older password is stored first, so finding none after the login proves that it was
        // removed and not merely left unwritten.
        settings.set("Pwd",
            PlistValue::Data(
                *encipherPassword("older", Config::Instance().string(Config::PasswordCipherKey))));
        store("user.plist", settings);
        EngineInternals::settings(*e).bSaveUserName = remembered;
        holdAccount("alice", "secret");
        fx::Login answer;
        ASSERT_TRUE(parse(answer.body()));

        const PlistValue file = stored("user.plist");
        EXPECT_EQ(file["Name"].stringValue(), "alice");
        EXPECT_EQ(storedPassword(), remembered ? "secret" : "(none)");
        // stringValue returns its fallback for data, so "(data)" means enciphered bytes are
        // present, while an empty result means Pwd was overwritten with an empty text.
        EXPECT_EQ(file["Pwd"].stringValue("(data)"), remembered ? "(data)" : "");
    }
}

TEST_F(LoginMessages, ARightIsListedForEachGrantedBitWhileCodesRemain)
{
    struct Case {
        uint64_t mask;
        std::vector<int32_t> codes;
        size_t listed;
        std::vector<int> carrying;  // rights that got a code, in order
    };
    const int32_t a = fx::validity(2024, 1, 2, 2025, 3, 4);
    const int32_t b = fx::validity(2023, 5, 6, 2026, 7, 8);
    // Bits are walked upwards from 0 until the codes run out, and the list has at least 15
    // entries. Bits 0 and 20 with two codes stop after bit 20, which gives 21 entries. Bit 3 with
    // one code would give 4, so 15 are listed. Bit 2 with two codes leaves one over, so the walk
    // goes on to the end and lists 64.
    const Case cases[] = {
        {uint64_t{1} | uint64_t{1} << 20, {a, b}, 21, {0, 20}}, {0, {}, 15, {}},
        {uint64_t{1} << 3, {a}, 15, {3}}, {uint64_t{1} << 63, {a}, 64, {63}},
        {uint64_t{1} << 2, {a, b}, 64, {2}},  // a code without a granted right is not used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        fx::Login answer;
        answer.mask = c.mask;
        answer.codes = c.codes;
        ASSERT_TRUE(parse(answer.body()));
        ASSERT_EQ(e->account().userpower->powerlist.size(), c.listed);
        // The held codes fill 64 slots however many rights are listed. Slots without a code must
        // be 0, which also shows that codes from the case before are gone.
        std::vector<int32_t> expected(64, 0);
        for (size_t i = 0; i < c.carrying.size(); ++i)
            expected[size_t(c.carrying[i])] = c.codes[i];
        EXPECT_EQ(std::vector<int32_t>(
                      e->account().power_datavalue.begin(), e->account().power_datavalue.end()),
            expected);
        for (size_t right = 0; right < c.listed; ++right)
            EXPECT_EQ(e->account().userpower->powerlist[right].endmonth,
                (UserPowerItem::fromCode(expected[right]).endmonth))
                << right;
    }
    // The last case gave code a to right 2, so its validity runs from 2 January 2024 to 4 March
    // 2025.
    EXPECT_EQ(e->account().userpower->powerlist[2].endyaer, 2025);
    EXPECT_EQ(e->account().userpower->powerlist[2].beginday, 2);
}

TEST_F(LoginMessages, ARightIsValidWhenGrantedAndNotPastItsEndDate)
{
    // An end date counts from its midnight. At noon on 15 June an end on the 15th is therefore
    // twelve hours past, while one on the 16th is still twelve hours ahead.
    WallClock::setNowForTesting(at(2024, 6, 15, 12));
    struct Case {
        int32_t code;
        bool valid;
        const char* endText;
    };
    // A missing end date and an impossible one both show "--", but only the missing one leaves the
    // right valid.
    const Case cases[] = {
        {0, true, "--"},  // no end date
        {fx::validity(2024, 1, 1, 2024, 6, 16), true, "2024/06/16"},
        {fx::validity(2024, 1, 1, 2024, 6, 15), false, "2024/06/15"},  // ended at 00:00 today
        {fx::validity(2024, 1, 1, 2024, 6, 14), false, "2024/06/14"},
        {fx::validity(2024, 1, 1, 2024, 13, 1), false, "--"},  // no 13th month
        {fx::validity(2024, 1, 1, 2024, 2, 30), false, "--"},  // no 30 February
        {fx::validity(2024, 1, 1, 2030, 0, 5), false, "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endText);
        fx::Login answer;
        // A bit above 31 catches a mask or shift cut to 32 bits: 40 would then wrap to 40 - 32 =
        // 8, which is why right 8 is checked below.
        answer.mask = uint64_t{1} << 40;
        answer.codes = {c.code};
        ASSERT_TRUE(parse(answer.body()));
        UserPower& power = *e->account().userpower;
        EXPECT_EQ(power.isPowerValid(40), c.valid);
        EXPECT_EQ(power.getPowerValidString(40), c.valid ? "有效" : "无效");
        EXPECT_EQ(power.getPowerEndDataString(40), c.endText);
        EXPECT_FALSE(power.isPowerValid(8));  // bit 40 of the mask is not bit 8
        EXPECT_FALSE(power.isPowerValid(0));  // listed, not granted
    }
    // The mask has bits 0 to 63 and the list here ends at right 40. Indexes beyond them must give
    // the plain answers instead of reading past the end.
    EXPECT_FALSE(e->account().userpower->isPowerValid(64));
    EXPECT_EQ(e->account().userpower->getPowerBeginDataString(99), "--");
    // The time was set through a static function and not on the fixture, so it has to be taken
    // back before other tests ask for the date.
    WallClock::setNowForTesting(std::nullopt);
}

// Keeps a pointer to the rights of the first answer across a second one. Code 0 has no end date,
// so only the withdrawn bit in the second mask can make the right invalid, and the older pointer
// has to report that too.
TEST_F(LoginMessages, ValidityFollowsTheCurrentLoginAnswer)
{
    fx::Login answer;
    answer.mask = 1;
    answer.codes = {0};
    ASSERT_TRUE(parse(answer.body()));
    const std::shared_ptr<UserPower> earlier = e->account().userpower;
    EXPECT_TRUE(earlier->isPowerValid(0));
    answer.mask = 0;
    answer.codes = {};
    ASSERT_TRUE(parse(answer.body()));
    EXPECT_FALSE(earlier->isPowerValid(0));
}

TEST_F(LoginMessages, TextsOfTheResultSessionAndRights)
{
    fx::Login answer;
    answer.result = 2;
    ASSERT_TRUE(parse(answer.body()));
    UserPower& power = *e->account().userpower;
    EXPECT_EQ(power.getResultString(), "密码或者id错误");
    // The texts are made from the fields at the time of the call, so changing a field is enough
    // and no new answer is needed.
    power.login_result = 8;
    EXPECT_EQ(power.getResultString(), "密码或者id错误");  // no text of its own
    // The largest unsigned value would print as -1 if it passed through a signed type.
    power.login_sessionid = 18446744073709551615ull;
    EXPECT_EQ(power.getSessionString(), "18446744073709551615");
    EXPECT_EQ(power.getPowerString(7), "深圳level2");
    // Right 20 has a text although the count below is 15, so a text does not depend on the right
    // being counted.
    EXPECT_EQ(power.getPowerString(20), "深圳level2");
    EXPECT_EQ(power.getPowerCount(), 15);
}

TEST_F(LoginMessages, PromptsFollowTheCodesWhenTheBodyGoesOn)
{
    fx::Login answer;
    answer.mask = 1 << 7;
    answer.codes = {0};
    // The indexes 99 and -1 match no listed right and are passed over. The entry for 0 comes after
    // them to show that reading goes on at the right place, and that a right that was not granted
    // can carry a prompt too.
    answer.prompts = {{{7, "包月服务"}, {99, "skipped"}, {-1, "skipped"}, {0, "首项"}}};
    ASSERT_TRUE(parse(answer.body()));
    EXPECT_EQ(e->account().userpower->powerlist[7].getPowerPromptString(), "包月服务");
    EXPECT_EQ(e->account().userpower->powerlist[0].getPowerPromptString(), "首项");
    EXPECT_EQ(e->account().userpower->powerlist[1].getPowerPromptString(), "");
}

// The parser has to read the whole body before it changes anything. Every shorter prefix is tried
// against an engine that already holds a good answer.
TEST_F(LoginMessages, ACutAnswerChangesNothing)
{
    fx::Login held;
    held.mask = 1;
    held.codes = {0};
    ASSERT_TRUE(parse(held.body()));
    const std::shared_ptr<UserPower> before = e->account().userpower;
    const uint64_t session = e->account().cur_sessionid;

    fx::Login answer;
    // Result 9 would set the status to 1 and the session to 5. The held answer left status 0 and
    // another session, so a change made too early would show.
    answer.result = 9;
    answer.session = 5;
    answer.mask = 0x6;
    answer.codes = {fx::validity(2024, 1, 1, 2025, 1, 1), 0};
    answer.prompts = {{{1, "提示"}}};
    const Bytes whole = answer.body();
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        if (cut == answer.codesEnd())
            continue;  // a whole answer without its optional prompts
        EXPECT_FALSE(parse(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut)))) << cut;
        // Compares the pointers, so even a new object with equal contents would count as a change.
        EXPECT_EQ(e->account().userpower, before) << cut;
        EXPECT_EQ(e->account().cur_sessionid, session) << cut;
        EXPECT_EQ(e->settings().bUserStatus, 0) << cut;
    }
    Bytes negativeCount = whole;
    // Steps back from the end of the codes over two codes of four bytes and over their two-byte
    // count, then forward one byte to the count's high half. The count 2 becomes 0xFF02, which is
    // -254 as a signed number.
    negativeCount[answer.codesEnd() - 4 * 2 - 2 + 1] = 0xFF;
    EXPECT_FALSE(parse(negativeCount));
    EXPECT_FALSE(AccountFamily::of(*e).parseNewMobileLogin(nullptr, 0));
    EXPECT_EQ(e->account().userpower, before);
}

// The login itself must still succeed when the file cannot be written: the session and the login
// flag are set as usual.
TEST_F(LoginMessages, AFailedWriteOfTheSettingsIsReportedAndNotAnnouncedAsStored)
{
    std::filesystem::remove(path("user.plist"));
    // A directory in the file's place makes the save fail even for a user whom file permissions
    // would not stop.
    std::filesystem::create_directory(path("user.plist"));  // no file can replace it
    holdAccount("alice", "secret");
    LogCapture log;
    fx::Login answer;
    ASSERT_TRUE(parse(answer.body()));
    // The expected text ends in a backslash and the letter n, not in a line break.
    EXPECT_TRUE(log.contains("--保存用户信息到plist文件失败\\n--"));
    EXPECT_FALSE(log.contains("--用户信息已保存--"));
    EXPECT_EQ(e->account().userpower->islogin, 1);
    EXPECT_EQ(e->account().cur_sessionid, kSession);
}

struct LoginListener : DataEngineOberverInterface {
    int logins = 0;
    void responseNewMobileLogin(const void*) override { ++logins; }
};

// Sends the same packet twice and changes only nLoginStatus in between, so that field alone
// decides whether the answer is read and announced.
TEST_F(LoginMessages, AnAnswerIsDroppedWhileTheLoginScreenHasGivenUp)
{
    LoginListener listener;
    e->observer->attachObserver(&listener);
    fx::Login answer;
    const Bytes packet = QuoteReply::packet(0x40, 2936, 0, answer.body()).bytes();
    EngineInternals::account(*e).nLoginStatus = 1;
    EngineInternals::procResponse(*e, packet.data(), int(packet.size()));
    EXPECT_EQ(listener.logins, 0);
    EXPECT_EQ(e->account().userpower, nullptr);
    EngineInternals::account(*e).nLoginStatus = 0;
    EngineInternals::procResponse(*e, packet.data(), int(packet.size()));
    EXPECT_EQ(listener.logins, 1);
    EXPECT_NE(e->account().userpower, nullptr);
    // The listener lives on this test's stack, so the engine must let go of its address before the
    // test returns.
    e->observer->deatchObserver(&listener);
}

TEST_F(LoginMessages, UserLevelAndLoginIdAnswers)
{
    const Bytes level = AnswerBody().i32(1280).i32(3).bytes();
    ASSERT_TRUE(AccountFamily::of(*e).parseUserLevel(level.data(), int(level.size())));
    EXPECT_EQ(e->account().userscores, 1280);
    EXPECT_EQ(e->account().userlevel, 3);
    const Bytes id = AnswerBody().text("13800138000").i32(10086).bytes();
    ASSERT_TRUE(AccountFamily::of(*e).parseLoginId(id.data(), int(id.size())));
    EXPECT_EQ(e->account().mobileno, "13800138000");
    EXPECT_EQ(e->account().login_userid, 10086);
    const Bytes pc = AnswerBody().i8(0).i32(1).i32(2).i16(2).i32(3).i32(4).bytes();
    EXPECT_TRUE(AccountFamily::of(*e).parsePcUserLogiin(pc.data(), int(pc.size())));

    using Parse = bool (AccountFamily::*)(const uint8_t*, int);
    // Pointers to the member functions let one loop try every cut length of each answer on the
    // parser it belongs to.
    const std::pair<const Bytes*, Parse> answers[] = {{&level, &AccountFamily::parseUserLevel},
        {&id, &AccountFamily::parseLoginId}, {&pc, &AccountFamily::parsePcUserLogiin}};
    for (const auto& [whole, parseAnswer] : answers) {
        for (size_t cut = 0; cut < whole->size(); ++cut)
            EXPECT_FALSE((AccountFamily::of(*e).*parseAnswer)(whole->data(), int(cut))) << cut;
    }
    // The refused prefixes must not clear what the whole answers set.
    EXPECT_EQ(e->account().userscores, 1280);
    EXPECT_EQ(e->account().mobileno, "13800138000");
}

TEST_F(LoginMessages, RequestsCarryTheirFields)
{
    struct Case {
        const char* name;
        std::function<void(DataEngine&)> send;
        uint16_t type;
        Bytes body;
    };
    // Numbers go out low byte first and each text follows its two-byte length: -2 becomes FE FF FF
    // FF, and "139" becomes 3, 0 and its three characters. Of the 0x105 given to requestLoginId
    // only the low byte 5 is sent.
    const Case cases[] = {
        {"login", [](DataEngine& d) { d.requestUserL2Login(-2, "139", "bob", "pw"); }, 2936,
            {0xFE, 0xFF, 0xFF, 0xFF, 3, 0, '1', '3', '9', 3, 0, 'b', 'o', 'b', 2, 0, 'p', 'w'}},
        {"anonymous login", [](DataEngine& d) { d.requestUserL2Login(0, "", "", ""); }, 2936,
            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"user level", [](DataEngine& d) { d.requestUserLevel(); }, 2910, {}},
        {"login id", [](DataEngine& d) { d.requestLoginId(0x105, "bob"); }, 2948,
            {5, 3, 0, 'b', 'o', 'b'}},
        {"desktop login", [](DataEngine& d) { d.requestPcUserLogiin("bob", "pw"); }, 2906,
            {3, 0, 'b', 'o', 'b', 2, 0, 'p', 'w'}},
    };
    for (const Case& c : cases) {
        // Empties the queue so that the single block expected below is the one this case sent.
        e->clearRequestQueue(false);
        c.send(*e);
        const std::vector<Bytes> blocks = queued();
        ASSERT_EQ(blocks.size(), 1u) << c.name;
        const std::optional<Frame> packet = frameOf(blocks[0]);
        ASSERT_TRUE(packet) << c.name << ": not one whole packet";
        EXPECT_EQ(packet->kind(), 0) << c.name;
        EXPECT_EQ(packet->type, c.type) << c.name;
        EXPECT_EQ(packet->body, c.body) << c.name;
    }
}

TEST_F(LoginMessages, ALoginRequestKeepsTheAccountItNamesForItsAnswer)
{
    holdAccount("alice", "secret");
    e->requestUserL2Login(0, "", "bob", "");  // no password: nothing to keep
    EXPECT_EQ(fixedTextView(e->account().reg_username), "alice");
    e->requestUserL2Login(0, "", "bob", "pw");
    EXPECT_EQ(fixedTextView(e->account().reg_username), "bob");
    EXPECT_EQ(fixedTextView(e->account().reg_userpws), "pw");
    // Here the arguments are the engine's own held name and password, as when a login is repeated.
    // The held password has to survive being its own source.
    e->requestUserL2Login(
        0, "", fixedTextView(e->account().reg_username), fixedTextView(e->account().reg_userpws));
    EXPECT_EQ(fixedTextView(e->account().reg_userpws), "pw");

    // The body would need 4 bytes for the number, 2 for the empty text, 92 for the name and 4 for
    // the password, 102 in all. Nothing is queued then, and the held name stays "bob" because only
    // a request that fits replaces it.
    const std::string tooLong(90, 'x');  // the body holds 100 bytes
    e->clearRequestQueue(false);
    e->requestUserL2Login(0, "", tooLong, "pw");
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(fixedTextView(e->account().reg_username), "bob");
}

TEST_F(LoginMessages, TheKeepAliveCarriesTheSessionOnceALoginAnswerIsHeld)
{
    // No login answer is held yet, so no keep-alive is queued.
    e->requestHeartBeat();
    EXPECT_TRUE(queued().empty());
    fx::Login answer;
    answer.result = 2;  // a failed login keeps the session held before
    EngineInternals::account(*e).cur_sessionid = kHeldSession;
    ASSERT_TRUE(parse(answer.body()));
    e->requestHeartBeat();
    const std::vector<Bytes> blocks = queued();
    ASSERT_EQ(blocks.size(), 1u);
    // The first byte is left out of the comparison. The rest is type 2925 (0x0B6D, low byte
    // first), two zero bytes, the body length 8 and the session 77 as eight bytes.
    EXPECT_EQ(Bytes(blocks[0].begin() + 1, blocks[0].end()),
        (Bytes{0x6D, 0x0B, 0, 0, 8, 0, 77, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
