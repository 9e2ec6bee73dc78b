/*
 * Checks the requests, readers and dispatch of the service texts: commentary, pop-ups, bulletins,
 * prompts, scrolling texts, the home page and interface text. A body built by the helpers goes
 * through parse straight to one reader, and the test then looks at the text state, the settings or
 * user.plist. Tables of cases run the same checks over several readers: whole answers, answers cut
 * at each byte, and texts too long for their field. The remaining tests compare queued request
 * packets and pass complete packets through recvDataFunc to see what an observer hears. State
 * accumulates within a test, so loops clear whatever would affect the next case.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/AnswerRecorder.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/PromptTextItem.h"
#include "Market/DataProvider/ScrollTextItem.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "quote-server/QuoteReply.h"
#include "quote-server/answers/AnswerBody.h"
#include "support/LogCapture.h"
#include "Market/DataProvider/StartupState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/resource.h>

namespace {

using Bytes = std::vector<uint8_t>;
using Parse = bool (ServiceTextFamily::*)(const uint8_t*, int);

class ServiceTexts : public OfflineEngineTest {
protected:
    bool parse(Parse method, const Bytes& body)
    {
        // The reader is a pointer to a member function, which lets the tables below name readers
        // as data and call them all in the same way.
        return (ServiceTextFamily::of(*e).*method)(body.data(), int(body.size()));
    }
    // Every text held, so a test can tell whether a parse changed any.
    std::string held() const
    {
        // The values are joined without separators, which is enough because the string is only
        // compared with an earlier one from the same engine. Lists filled by appending count by
        // their size, so a partly accepted answer shows as a longer list.
        std::string state = std::to_string(e->serviceTexts().stk_sid) +
            e->serviceTexts().stk_scontent + std::to_string(e->serviceTexts().realInfoTotalNum) +
            std::to_string(e->serviceTexts().realInfoList.size()) +
            std::to_string(e->serviceTexts().popnewsid) + e->serviceTexts().popnews_content +
            std::to_string(e->serviceTexts().bultn_newid) + e->serviceTexts().bultn_data +
            std::to_string(e->serviceTexts().prmpt_infonum) +
            std::to_string(e->serviceTexts().scrolltext.size()) +
            std::to_string(e->settings().nCrcText) + e->serviceTexts().uiTextString;
        for (const auto& prompt : e->serviceTexts().prompttextlist)
            state += prompt->prmpt_data;
        return state;
    }
};

// The layout is shared by the commentary item, the pop-up message and the bulletin: a four-byte
// id, then a text with its length in front.
Bytes relInfo(int32_t id, const std::string& text)
{
    return AnswerBody().i32(id).text(text).bytes();
}

// A page whose count is that of its items unless given.
Bytes relInfoPage(int16_t total, int16_t first, const std::vector<std::string>& items,
    std::optional<int16_t> count = std::nullopt)
{
    AnswerBody body;
    // A given count is written as it is, even if it disagrees with the items. That is how tests
    // announce ten items and send three, or announce a negative number.
    body.i16(total).i16(first).i16(count.value_or(int16_t(items.size())));
    for (const std::string& item : items)
        body.text(item);
    return body.bytes();
}

// The layout shared by prompts and scrolling texts: a two-byte count, then a signed one-byte
// number and a text for each entry.
Bytes entries(const std::vector<std::pair<int8_t, std::string>>& list)
{
    AnswerBody body;
    body.i16(int16_t(list.size()));
    for (const auto& [number, text] : list)
        body.i8(number).text(text);
    return body.bytes();
}

// A two-byte signed checksum followed by a text with its length in front.
Bytes uiText(int16_t checksum, const std::string& text)
{
    Bytes body = AnswerBody().i16(checksum).bytes();
    const Bytes string = AnswerBody().text(text).bytes();
    body.insert(body.end(), string.begin(), string.end());
    return body;
}

// One whole answer of each reader and what it leaves held.
struct Fixture {
    // Names the reader in failure messages, since all of them run through the same loop.
    const char* name;
    Parse parse;
    Bytes body;
    std::function<void(const DataEngine&)> expect;
};

// Ids and numbers include negative values, which would come out wrong if a reader took them as
// unsigned. The home page and document readers have no entry because their bodies are raw bytes
// without counts or lengths; a later test covers them.
std::vector<Fixture> fixtures()
{
    return {
        {"commentary item", &ServiceTextFamily::parseStockRelInfo, relInfo(107, "【收评】沪指收涨"),
            [](const DataEngine& e) {
                EXPECT_EQ(e.serviceTexts().stk_sid, 107);
                EXPECT_EQ(e.serviceTexts().stk_scontent, "【收评】沪指收涨");
            }},
        {"commentary page", &ServiceTextFamily::parseStockRelInfoList,
            relInfoPage(12, 0, {"甲", "乙", ""}),
            [](const DataEngine& e) {
                EXPECT_EQ(e.serviceTexts().realInfoTotalNum, 12);
                EXPECT_EQ(
                    e.serviceTexts().realInfoList, (std::vector<std::string>{"甲", "乙", ""}));
                // The position counts the items taken, including the empty one, and is where the
                // next page has to start.
                EXPECT_EQ(e.serviceTexts().curRealInfoPos, 3);
            }},
        {"pop-up message", &ServiceTextFamily::parsePopMsg, relInfo(-9, "维护通知"),
            [](const DataEngine& e) {
                EXPECT_EQ(e.serviceTexts().popnewsid, -9);
                EXPECT_EQ(e.serviceTexts().popnews_content, "维护通知");
            }},
        {"bulletin", &ServiceTextFamily::parsePopBulletin, relInfo(5, "公告"),
            [](const DataEngine& e) {
                EXPECT_EQ(e.serviceTexts().bultn_newid, 5);
                EXPECT_EQ(e.serviceTexts().bultn_data, "公告");
            }},
        {"prompts", &ServiceTextFamily::parsePromptText,
            entries({{-1, "开通Level-2"}, {7, "绑定手机"}}),
            [](const DataEngine& e) {
                EXPECT_EQ(e.serviceTexts().prmpt_infonum, 2);
                ASSERT_EQ(e.serviceTexts().prompttextlist.size(), 2u);
                EXPECT_EQ(e.serviceTexts().prompttextlist[0]->prmpt_infoid, -1);
                EXPECT_EQ(e.serviceTexts().prompttextlist[1]->prmpt_data, "绑定手机");
            }},
        {"scrolling texts", &ServiceTextFamily::parseScrollText,
            entries({{-2, "期市有风险"}, {3, "夜盘"}}),
            [](const DataEngine& e) {
                ASSERT_EQ(e.serviceTexts().scrolltext.size(), 2u);
                EXPECT_EQ(e.serviceTexts().scrolltext[0]->scroll_type, -2);
                EXPECT_EQ(e.serviceTexts().scrolltext[1]->text, "夜盘");
            }},
        {"interface text", &ServiceTextFamily::parseUITextInfo,
            uiText(-2, "<card title=\"提示\"><p> 正文 </p>"),
            [](const DataEngine& e) {
                EXPECT_EQ(e.settings().nCrcText, -2);
                EXPECT_EQ(e.serviceTexts().uiTextString, "<card title=\"提示\"><p> 正文 </p>");
            }},
    };
}

TEST_F(ServiceTexts, EachAnswerFillsItsFields)
{
    for (const Fixture& f : fixtures()) {
        ASSERT_TRUE(parse(f.parse, f.body)) << f.name;
        f.expect(*e);
    }
}

// A cut answer is refused whole; the commentary page is the exception where a cut falls between
// two items, which is a page that carries fewer items than it announces.
TEST_F(ServiceTexts, EveryCutAnswerIsRefusedAndChangesNothing)
{
    // Gives the state some content first, so that a refused answer that clears a text is noticed
    // as well as one that fills it.
    ASSERT_TRUE(parse(&ServiceTextFamily::parseStockRelInfo, relInfo(1, "旧")));
    for (const Fixture& f : fixtures()) {
        const bool page = f.parse == &ServiceTextFamily::parseStockRelInfoList;
        // The page header takes 3 × 2 = 6 bytes. Each of the first two items is a two-byte length
        // and a three-byte character, so they end at 11 and 16. Cuts there leave a valid shorter
        // page and are skipped; the uncut body ends at 18.
        const std::vector<size_t> boundaries =
            page ? std::vector<size_t>{6, 11, 16} : std::vector<size_t>{};
        const size_t from =
            f.parse == &ServiceTextFamily::parseStockRelInfo ? 5 : 0;  // up to 4 bytes: no item
        for (size_t cut = from; cut < f.body.size(); ++cut) {
            if (std::find(boundaries.begin(), boundaries.end(), cut) != boundaries.end())
                continue;
            // Compared around each single cut. At byte 12 of the page, for example, the first item
            // is complete and the second has only begun, and still not even the first may be kept.
            const std::string before = held();
            EXPECT_FALSE(
                parse(f.parse, Bytes(f.body.begin(), f.body.begin() + std::ptrdiff_t(cut))))
                << f.name << " " << cut;
            EXPECT_EQ(held(), before) << f.name << " " << cut;
        }
    }
}

TEST_F(ServiceTexts, LongTextsAreCutToTheirFieldsAfterAWholeCharacterAndNonUtf8IsEmpty)
{
    // Field sizes with their terminator: a text one byte too long loses its last character.
    struct Case {
        // Each case pairs a reader with the size of its field, a way to wrap a text in a valid
        // answer, and a way to read back what was held.
        const char* name;
        Parse parse;
        size_t field;
        std::function<Bytes(const std::string&)> answer;
        std::function<std::string(const DataEngine&)> text;
    };
    const Case cases[] = {
        {"commentary item", &ServiceTextFamily::parseStockRelInfo, 24640,
            [](const std::string& t) { return relInfo(1, t); },
            [](const DataEngine& e) { return e.serviceTexts().stk_scontent; }},
        {"commentary page", &ServiceTextFamily::parseStockRelInfoList, 1024,
            [](const std::string& t) { return relInfoPage(1, 0, {t}); },
            [](const DataEngine& e) {
                // Guards against calling back() on an empty list, so a page that was not appended
                // fails the comparison instead of crashing the test.
                return e.serviceTexts().realInfoList.empty() ? ""
                                                             : e.serviceTexts().realInfoList.back();
            }},
        {"pop-up message", &ServiceTextFamily::parsePopMsg, 2048,
            [](const std::string& t) { return relInfo(1, t); },
            [](const DataEngine& e) { return e.serviceTexts().popnews_content; }},
        {"bulletin", &ServiceTextFamily::parsePopBulletin, 2048,
            [](const std::string& t) { return relInfo(1, t); },
            [](const DataEngine& e) { return e.serviceTexts().bultn_data; }},
        {"prompt", &ServiceTextFamily::parsePromptText, 2048,
            [](const std::string& t) {
                return entries({{1, t}});
            },
            [](const DataEngine& e) { return e.serviceTexts().prompttextlist.at(0)->prmpt_data; }},
        {"scrolling text", &ServiceTextFamily::parseScrollText, 1000,
            [](const std::string& t) {
                return entries({{1, t}});
            },
            [](const DataEngine& e) { return e.serviceTexts().scrolltext.back()->text; }},
        {"interface text", &ServiceTextFamily::parseUITextInfo, 2048,
            [](const std::string& t) { return uiText(1, t); },
            [](const DataEngine& e) { return e.serviceTexts().uiTextString; }},
    };
    for (const Case& c : cases) {
        // Each page built here starts at position 0 and is appended only if that is the next
        // position. Without this reset before each parse, the second and third pages would be
        // ignored.
        EngineInternals::serviceTexts(*e).realInfoList.clear();
        EngineInternals::serviceTexts(*e).curRealInfoPos = 0;
        const std::string fits(c.field - 1, 'a');
        ASSERT_TRUE(parse(c.parse, c.answer(fits))) << c.name;
        EXPECT_EQ(c.text(*e), fits) << c.name;
        EngineInternals::serviceTexts(*e).realInfoList.clear();
        EngineInternals::serviceTexts(*e).curRealInfoPos = 0;
        // "中" takes three bytes and would end one byte past the field.
        const std::string tooLong = std::string(c.field - 3, 'a') + "中";
        ASSERT_TRUE(parse(c.parse, c.answer(tooLong + "b"))) << c.name;
        EXPECT_EQ(c.text(*e), std::string(c.field - 3, 'a')) << c.name;
        EngineInternals::serviceTexts(*e).realInfoList.clear();
        EngineInternals::serviceTexts(*e).curRealInfoPos = 0;
        // C0 AF is not valid UTF-8. The whole text becomes empty, not just its bad end, yet the
        // answer itself is still accepted.
        ASSERT_TRUE(parse(c.parse, c.answer("ab\xC0\xAF"))) << c.name;
        EXPECT_EQ(c.text(*e), "") << c.name;
    }
}

TEST_F(ServiceTexts, CommentaryPagesAppendOnlyAtTheNextPositionAndAsFarAsTheBodyGoes)
{
    // Announces ten items but carries three. The position moves by what arrived, to 3, so the next
    // page can continue from there.
    ASSERT_TRUE(
        parse(&ServiceTextFamily::parseStockRelInfoList, relInfoPage(30, 0, {"1", "2", "3"}, 10)));
    EXPECT_EQ(e->serviceTexts().realInfoList, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(e->serviceTexts().curRealInfoPos, 3);

    // Starts at 0 while 3 is expected, so its item is dropped. Its total of 31 is taken all the
    // same, and the answer counts as read.
    ASSERT_TRUE(parse(&ServiceTextFamily::parseStockRelInfoList,
        relInfoPage(31, 0, {"late"})));  // a repeated page
    EXPECT_EQ(e->serviceTexts().realInfoTotalNum, 31);
    EXPECT_EQ(e->serviceTexts().realInfoList.size(), 3u);
    EXPECT_EQ(e->serviceTexts().curRealInfoPos, 3);

    ASSERT_TRUE(parse(&ServiceTextFamily::parseStockRelInfoList, relInfoPage(31, 3, {"4"}, 1)));
    EXPECT_EQ(e->serviceTexts().realInfoList.back(), "4");
    EXPECT_EQ(e->serviceTexts().curRealInfoPos, 4);
    // The start position is right, but the negative count means no item is taken, even though the
    // body holds two.
    ASSERT_TRUE(parse(&ServiceTextFamily::parseStockRelInfoList,
        relInfoPage(31, 4, {"5", "6"}, -3)));  // a negative count
    EXPECT_EQ(e->serviceTexts().curRealInfoPos, 4);
}

TEST_F(ServiceTexts, ScrollingTextsAccumulateAndTheHomePageEndsAtItsFirstZero)
{
    // The same answer read twice gives four entries: repeats are not recognised.
    const Bytes two = entries({{0, "a"}, {1, "b"}});
    ASSERT_TRUE(parse(&ServiceTextFamily::parseScrollText, two));
    ASSERT_TRUE(parse(&ServiceTextFamily::parseScrollText, two));
    EXPECT_EQ(e->serviceTexts().scrolltext.size(), 4u);

    ASSERT_TRUE(parse(&ServiceTextFamily::parseHomePage, Bytes{'a', 'b', 0, 'c'}));
    EXPECT_EQ(fixedTextView(e->serviceTexts().homepagetext), "ab");
    // A body without a zero byte ends at its length, and the shorter text leaves nothing of the
    // earlier one behind.
    ASSERT_TRUE(parse(&ServiceTextFamily::parseHomePage, Bytes{'x'}));
    EXPECT_EQ(fixedTextView(e->serviceTexts().homepagetext), "x");
    // The first 10237 letters and the three-byte character make 10240 bytes, which would leave no
    // room for the terminator. The cut therefore falls before the character, and the last byte of
    // the field stays zero.
    std::string huge = std::string(10237, 'h') + "中文";
    ASSERT_TRUE(parse(&ServiceTextFamily::parseHomePage, Bytes(huge.begin(), huge.end())));
    EXPECT_EQ(fixedTextView(e->serviceTexts().homepagetext),
        std::string(10237, 'h'));  // "中" would end at 10240
    EXPECT_EQ(e->serviceTexts().homepagetext.back(), '\0');

    // The document is kept as raw bytes, so unlike the home page it does not end at a zero.
    ASSERT_TRUE(parse(&ServiceTextFamily::parseScrollWml, Bytes{'<', 'w', 0, '>'}));
    EXPECT_EQ(e->serviceTexts().scrolldata, (Bytes{'<', 'w', 0, '>'}));
}

TEST_F(ServiceTexts, TheInterfaceChecksumIsStoredInTheSettingsOnlyWhenTheyCanBeRead)
{
    ASSERT_TRUE(parse(&ServiceTextFamily::parseUITextInfo, uiText(-2, "x")));
    EXPECT_EQ(stored("user.plist")["UI_CRC"].intValue(), -2);
    EXPECT_EQ(stored("user.plist")["verNo"].stringValue(),
        e->startup().strCurVerNo);  // the other keys stay

    // Without a readable file the checksum is held in memory only. Writing it anyway would create
    // a settings file lacking all the other keys.
    std::filesystem::remove(path("user.plist"));
    ASSERT_TRUE(parse(&ServiceTextFamily::parseUITextInfo, uiText(77, "y")));
    EXPECT_EQ(e->settings().nCrcText, 77);
    EXPECT_FALSE(std::filesystem::exists(path("user.plist")));
}

// Files written past the size limit fail (SIGXFSZ ignored), while the settings are still read.
TEST_F(ServiceTexts, AFailedWriteOfTheChecksumIsLoggedAndTheTextsKept)
{
    // Written before the limit is lowered, so the reader finds valid settings and fails only when
    // it writes them back.
    ASSERT_TRUE(UserSettingsFile::write(UserSettingsFile::defaults("1.0"), nullptr));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. Ignored, the write returns an error instead, which
    // is the path under test.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit is lowered. An unprivileged process cannot raise its hard limit again,
    // so lowering that would affect the tests that follow.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    LogCapture log;
    const bool read = parse(&ServiceTextFamily::parseUITextInfo, uiText(9, "风险提示"));
    // The limit and the signal handler are restored before the first expectation, since the limit
    // covers the whole process, including test output that goes to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(read);
    EXPECT_TRUE(log.contains("--保存UI界面文字CRC到plist文件失败--"));
    EXPECT_EQ(e->settings().nCrcText, 9);
    EXPECT_EQ(e->serviceTexts().uiTextString, "风险提示");
    // The failed write left the old file readable, with the checksum of 0 from the defaults.
    // Memory holds 9 and the file 0 from then on.
    EXPECT_EQ(stored("user.plist")["UI_CRC"].intValue(), 0);
}

TEST_F(ServiceTexts, RequestsCarryTheirFieldsAndKinds)
{
    struct Case {
        const char* name;
        std::function<void(DataEngine&)> send;
        // Begins with the type in little-endian order, so 28 0A is 2600. Two zero bytes and the
        // two-byte body length follow, then the body. For the first case this is 2 + 8 for the
        // code and its length, 2 for the type and 4 for the id, 16 in all.
        Bytes packet;  // after the tag byte
        int kind;
    };
    const Case cases[] = {
        {"item", [](DataEngine& d) { d.requestStockRelInfo("SH000001", 1, 0x01020304); },
            {0x28, 0x0A, 0, 0, 16, 0, 8, 0, 'S', 'H', '0', '0', '0', '0', '0', '1', 1, 0, 4, 3, 2,
                1},
            1},
        {"page", [](DataEngine& d) { d.requestStockRelInfoList("SZ", 0, 10, 10); },
            {0x2A, 0x0A, 0, 0, 10, 0, 2, 0, 'S', 'Z', 0, 0, 10, 0, 10, 0}, 0},
        {"pop-up", [](DataEngine& d) { d.requestPopMsg(-1); },
            {0x54, 0x0B, 0, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"scrolling texts", [](DataEngine& d) { d.requestScrollText(); },
            {0x61, 0x0B, 0, 0, 1, 0, 1}, 0},
        {"home page", [](DataEngine& d) { d.requestHomePage(0x1FF); },
            {0x62, 0x0B, 0, 0, 1, 0, 0xFF}, 0},
        {"document", [](DataEngine& d) { d.requestScrollWml(); }, {0x81, 0x0B, 0, 0, 0, 0}, 0},
        {"bulletin", [](DataEngine& d) { d.requestPopBulletin(7); },
            {0x82, 0x0B, 0, 0, 4, 0, 7, 0, 0, 0}, 0},
        {"prompts", [](DataEngine& d) { d.requestPromptText(); }, {0x83, 0x0B, 0, 0, 0, 0}, 0},
        {"interface", [](DataEngine& d) { d.requestUITextInfo(0, -2, 1); },
            {0x8A, 0x0B, 0, 0, 4, 0, 0, 0, 0xFE, 0xFF}, 1},
        {"attached", [](DataEngine& d) { d.requestPackageByID(2600); },
            {0x28, 0x0A, 0, 0, 16, 0, 8, 0, 'S', 'H', '0', '0', '0', '0', '0', '1', 0, 0, 0, 0, 0,
                0},
            0},
    };
    for (const Case& c : cases) {
        // Empties the queue so that the single block found afterwards is the one this case sent.
        EngineInternals::requestQueue(*e).clear();
        c.send(*e);
        const std::vector<Bytes> sent = queued();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        // The first byte is left out because its low six bits depend on the engine's generation.
        // Its top two bits hold the request kind, which is checked separately.
        EXPECT_EQ(Bytes(sent[0].begin() + 1, sent[0].end()), c.packet) << c.name;
        EXPECT_EQ(sent[0][0] >> 6, c.kind) << c.name;
    }
}

TEST_F(ServiceTexts, OddCommentaryTypesAndOverlongCodes)
{
    // An item request of type 2 is dropped without being queued. The next call fails on length
    // instead: 248 characters is the longest code that fits, as the call after the expectation
    // shows.
    e->requestStockRelInfo("SH000001", 2, 0);             // not sent
    e->requestStockRelInfo(std::string(249, 'S'), 0, 0);  // does not fit
    EXPECT_TRUE(queued().empty());
    e->requestStockRelInfo(std::string(248, 'S'), 0, 0);
    EXPECT_EQ(queued().size(), 1u);

    e->requestUITextInfo(0, 0, 3);
    // Type 7 does not set a kind, but unlike the odd item type the request is still sent. It goes
    // out with the 3 that the interface request before it left in the tag.
    e->requestStockRelInfoList("SH000001", 7, 0, 10);  // keeps the kind the last request left
    ASSERT_EQ(queued().size(), 3u);
    EXPECT_EQ(queued()[2][0] >> 6, 3);
}

TEST_F(ServiceTexts, TheDispatchMarksCommentaryByItsRequestKindAndSaysWhenAPageIsEmpty)
{
    // Notes each call as a short string in a common list, so that one comparison checks both which
    // calls arrived and in what order. The marker points to a single character, which tells the
    // request kinds apart.
    struct Heard : AnswerRecorder {
        void responseStockRelInfo(const void* marker) override
        {
            heard.push_back(std::string(1, *static_cast<const char*>(marker)));
        }
        void responseStockRelInfoList(const void* marker) override
        {
            heard.push_back("list" + std::string(1, *static_cast<const char*>(marker)));
        }
        void responseUITextInfo(int32_t kind) override
        {
            heard.push_back("ui" + std::to_string(kind));
        }
    } heard;
    e->observer->attachObserver(&heard);
    // Puts a known item in the state. The short answers below must still be reported to the
    // observer but must not overwrite it.
    ASSERT_TRUE(parse(&ServiceTextFamily::parseStockRelInfo, relInfo(3, "held")));
    const auto receive = [&](uint8_t tag, uint16_t type, const Bytes& body) {
        // The top two bits come from the caller and stand for the request kind, so 0x00 is kind 0
        // and 0x40 is kind 1. The low six bits are the engine's current generation.
        const Bytes bytes =
            QuoteReply::packet(uint8_t(tag | (EngineInternals::ctag__(*e) & 0x3F)), type, 0, body)
                .bytes();
        EngineInternals::recvDataFunc(*e, bytes.data(), unsigned(bytes.size()));
    };
    receive(0x00, 2600, {1, 2, 3, 4});  // too short to carry an item
    receive(0x40, 2600, {9, 9});
    // An empty page is reported as NoData and not as a list, whatever its kind bits say.
    receive(0x40, 2602, {});
    receive(0x00, 2602, relInfoPage(1, 0, {"x"}));
    receive(0x40, 2954, uiText(1, "t"));
    // The dispatch does not pass this type to the pop-up reader: nothing is heard and popnewsid
    // stays 0.
    receive(0x00, 2900, relInfo(4, "never read"));
    // The recorder is a local object, so it has to be detached before it goes out of scope.
    e->observer->deatchObserver(&heard);
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"#", "$", "NoData", "list#", "ui1"}));
    EXPECT_EQ(e->serviceTexts().stk_sid, 3);
    EXPECT_EQ(e->serviceTexts().stk_scontent, "held");
    EXPECT_EQ(e->serviceTexts().popnewsid, 0);
}

}  // namespace
