/*
 * Checks how the engine exchanges lists of stock codes and account texts with its server, in both
 * directions. For answers, a test builds the body by hand, gives it to a parser of AccountFamily
 * or to receive(), and compares settings and account fields with values planted beforehand. For
 * requests, it calls the engine and compares the queued packet byte by byte. The cases of a table
 * share one engine, so the answer tables plant their starting state again for each case, and a
 * test that looks for a single packet empties the queue before asking for another.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/FundAnswerFixtures.h"
#include "Market/DataProvider/QueuedEngineTest.h"
#include "Market/DataProvider/RequestCase.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "quote-server/answers/AnswerBody.h"
#include "support/EngineInternals.h"
#include "support/Frames.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace fx = FundAnswerFixtures;
using Bytes = std::vector<uint8_t>;
using Codes = std::vector<std::string>;

// An own-stock or exchange answer: the result, then (when given) a count and the codes.
// A count given is sent in place of the number of codes.
Bytes selStockAnswer(int8_t result, const std::optional<Codes>& list = std::nullopt,
    std::optional<int16_t> count = std::nullopt)
{
    AnswerBody body;
    body.i8(result);
    if (!list)
        return body.bytes();
    // A count that differs from the codes makes a broken answer on purpose: one code with a count
    // of 4 promises four and carries one. Without a list the count is not written at all.
    body.i16(count.value_or(int16_t(list->size())));
    for (const std::string& code : *list)
        body.text(code);
    return body.bytes();
}

class OwnStockSync : public QueuedEngineTest {
protected:
    bool parse(const Bytes& body, int type)
    {
        return AccountFamily::of(*e).parseSelStock(body.data(), int(body.size()), type);
    }
    // Drops the seven bytes in front of the body, so the packet must have at least that many.
    static Bytes body(const Bytes& packet) { return Bytes(packet.begin() + 7, packet.end()); }
    // The only queued packet; empty when there is none or more.
    Bytes sent() const
    {
        const std::vector<Bytes> blocks = queued();
        return blocks.size() == 1 ? blocks[0] : Bytes();
    }
};

// Writes down each call in order, with the request kind where the call has one, so that one
// comparison shows missing, extra and misplaced announcements alike.
struct SelStockListener : DataEngineOberverInterface {
    std::vector<std::string> heard;
    void responseNameSelfSel(int32_t kind) override
    {
        heard.push_back("Name:" + std::to_string(kind));
    }
    void responseMobileSelfSel(int32_t kind) override
    {
        heard.push_back("Mobile:" + std::to_string(kind));
    }
    void responseCrmSelfStock(const void*) override { heard.push_back("Crm"); }
    void responseComService(const void*) override { heard.push_back("Service"); }
    void responseComPws(const void*) override { heard.push_back("Pws"); }
};

TEST_F(OwnStockSync, AnswersByOperationAndResult)
{
    // The two lists differ, so a parser that wrote to the wrong one, or to both, would show.
    const Codes held = {"SH000001", "SZ399001"};
    const Codes tmp = {"SH600000"};
    struct Case {
        const char* name;
        int kind;
        Bytes answer;
        int32_t result;
        Codes list;
        Codes listTmp;
    };
    // Kind 0 replaces selfselstocklist and kind 2 selfselstocklisttmp, both only under result 0;
    // kinds 1 and 3 record the result and ignore codes that follow. An answer without codes
    // differs between the two: a download with a count of zero or less keeps the held list, while
    // a synchronise with a count of zero empties selfselstocklisttmp.
    const Case cases[] = {
        {"download", 0, selStockAnswer(0, Codes{"SZ000002", "SH600519", "SZ000001"}), 0,
            {"SZ000002", "SH600519", "SZ000001"}, tmp},
        {"download of the result alone", 0, selStockAnswer(0), 0, held, tmp},
        {"download of no codes", 0, selStockAnswer(0, Codes{}), 0, held, tmp},
        {"download with a negative count", 0, selStockAnswer(0, Codes{}, -3), 0, held, tmp},
        {"download of 120 codes", 0, selStockAnswer(0, codes(120)), 0, codes(120), tmp},
        {"refused download", 0, selStockAnswer(1, Codes{"SZ000002"}), 1, held, tmp},
        {"refused download, negative result", 0, selStockAnswer(-1), -1, held, tmp},
        {"upload with further bytes", 1, selStockAnswer(0, Codes{"SZ000002"}), 0, held, tmp},
        {"refused upload", 1, selStockAnswer(2), 2, held, tmp},
        {"synchronise", 2, selStockAnswer(0, Codes{"SZ000002", "SH000001"}), 0, held,
            {"SZ000002", "SH000001"}},
        {"synchronise of no codes", 2, selStockAnswer(0, Codes{}), 0, held, {}},
        {"synchronise of the result alone", 2, selStockAnswer(0), 0, held, tmp},
        {"refused synchronise", 2, selStockAnswer(1, Codes{"SZ000002"}), 1, held, tmp},
        {"kind 3", 3, selStockAnswer(0, Codes{"SZ000002"}), 0, held, tmp},
    };
    for (const Case& c : cases) {
        EngineInternals::settings(*e).selfselstocklist = held;
        EngineInternals::settings(*e).selfselstocklisttmp = tmp;
        // No case sends 99, so the check below fails if the parser leaves the result unwritten.
        EngineInternals::account(*e).selStk_Result = 99;
        // A refusal is still a well-formed answer: parsing returns true and the refusal shows in
        // selStk_Result.
        ASSERT_TRUE(parse(c.answer, c.kind)) << c.name;
        EXPECT_EQ(e->account().selStk_Result, c.result) << c.name;
        EXPECT_EQ(e->settings().selfselstocklist, c.list) << c.name;
        EXPECT_EQ(e->settings().selfselstocklisttmp, c.listTmp) << c.name;
    }
}

TEST_F(OwnStockSync, CutOrGarbledAnswersChangeNothing)
{
    const Bytes download = selStockAnswer(0, Codes{"SZ000002", "SH600519"});
    const Codes held = {"SH000001"};
    // These are the kinds that read the list. An upload answer ignores what follows its result, so
    // a cut there would not matter.
    for (int kind : {0, 2}) {
        for (size_t cut = 0; cut < download.size(); ++cut) {
            if (cut == 1)
                continue;  // the result alone is a whole answer
            // Planted again for each cut. The result comes first in the body, yet it must stay 99
            // when a later code is missing, so the parser has to read the whole answer before it
            // stores anything.
            EngineInternals::settings(*e).selfselstocklist = held;
            EngineInternals::settings(*e).selfselstocklisttmp = held;
            EngineInternals::account(*e).selStk_Result = 99;
            EXPECT_FALSE(AccountFamily::of(*e).parseSelStock(download.data(), int(cut), kind))
                << kind << " " << cut;
            EXPECT_EQ(e->account().selStk_Result, 99) << cut;
            EXPECT_EQ(e->settings().selfselstocklist, held) << cut;
            EXPECT_EQ(e->settings().selfselstocklisttmp, held) << cut;
        }
    }
    EXPECT_FALSE(parse(selStockAnswer(0, Codes{std::string(100, 'S')}), 0));  // longer than a code
    // 99 bytes is the longest code accepted.
    EXPECT_TRUE(parse(selStockAnswer(0, Codes{std::string(99, 'S')}), 0));
    EXPECT_EQ(e->settings().selfselstocklist, Codes{std::string(99, 'S')});
}

TEST_F(OwnStockSync, AnswersAreAnnouncedWithTheirRequestKind)
{
    SelStockListener listener;
    e->observer->attachObserver(&listener);
    // The third argument is the request kind, which both picks the list to fill and is handed to
    // the listener. The upload answer of kind 1 is announced but leaves the downloaded code in
    // place.
    receive(2912, selStockAnswer(0, Codes{"SH600519"}), 0);
    receive(2912, selStockAnswer(0), 1);
    receive(2911, selStockAnswer(0, Codes{"SZ000001"}), 2);
    receive(2911, selStockAnswer(0, Codes{"SZ000001"}, 4), 2);  // cut: dropped
    receive(2912, {}, 0);                                       // empty: skipped
    // The listener is a local attached by pointer, so it is detached before it goes out of scope.
    e->observer->deatchObserver(&listener);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Name:0", "Name:1", "Mobile:2"}));
    EXPECT_EQ(e->settings().selfselstocklist, Codes{"SH600519"});
    EXPECT_EQ(e->settings().selfselstocklisttmp, Codes{"SZ000001"});
}

TEST_F(OwnStockSync, RequestsCarryTheOperationAsTheirKind)
{
    // Texts travel as a 16-bit length, low byte first, then their bytes, and the password goes
    // ahead of the name. The phone form has a 32-bit number in the password's place: 258 is 0x0102
    // and becomes 2, 1, 0, 0, while -1 becomes four 0xFF bytes.
    const RequestCase cases[] = {
        {"download by name", [](DataEngine& d) { d.requestSelStockByUserName(0, "bob", "pw"); },
            2912, 0, {0, 2, 0, 'p', 'w', 3, 0, 'b', 'o', 'b'}},
        {"synchronise by name", [](DataEngine& d) { d.requestSelStockByUserName(2, "", ""); }, 2912,
            2, {2, 0, 0, 0, 0}},
        {"upload by name", [](DataEngine& d) { d.requestSelStockByUserName(1, "b", "p"); }, 2912, 1,
            {1, 1, 0, 'p', 1, 0, 'b', 2, 0, 3, 0, 'S', 'H', '1', 2, 0, 'S', 'Z'}},
        {"download by phone", [](DataEngine& d) { d.requestSelStockByMobilePhone(0, 258, "139"); },
            2911, 0, {0, 2, 1, 0, 0, 3, 0, '1', '3', '9'}},
        {"upload by phone", [](DataEngine& d) { d.requestSelStockByMobilePhone(1, -1, ""); }, 2911,
            1, {1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 2, 0, 3, 0, 'S', 'H', '1', 2, 0, 'S', 'Z'}},
    };
    // Every case starts with two codes held, which shows that an upload appends the list and the
    // other operations leave it out.
    expectRequests(*e, cases, [](DataEngine& d) {
        EngineInternals::settings(d).selfselstocklist = {"SH1", "SZ"};
    });
}

TEST_F(OwnStockSync, AnUploadSendsAtMostAHundredCodesAndNeverACutList)
{
    EngineInternals::settings(*e).selfselstocklist = codes(120);
    e->requestSelStockByUserName(1, "bob", "pw");
    Bytes packet = sent();
    ASSERT_FALSE(packet.empty());
    // One byte of operation, 2 + 2 for the password and 2 + 3 for the name make 10, so the count
    // is in body bytes 10 and 11, low byte first.
    EXPECT_EQ(packet[7 + 10] | packet[7 + 11] << 8, 100);  // after the operation and the account
    // Seven bytes of header, 12 up to the first code, then 2 + 8 bytes for each code.
    EXPECT_EQ(packet.size(), 7u + 12 + 100 * 10);
    // The codes are numbered from SZ300000, so ending in SZ300099 means the first hundred were
    // kept and the last twenty left out.
    EXPECT_EQ(std::string(packet.end() - 8, packet.end()), "SZ300099");

    EngineInternals::settings(*e).selfselstocklist.clear();
    // sent() gives an empty packet when more than one is queued, so the previous upload has to go
    // first.
    e->clearRequestQueue(false);
    e->requestSelStockByUserName(1, "bob", "pw");
    packet = sent();
    // An empty list is still uploaded, with a count of zero.
    EXPECT_EQ(body(packet), (Bytes{1, 2, 0, 'p', 'w', 3, 0, 'b', 'o', 'b', 0, 0}));

    // A hundred codes and the fields around the account take 1007 of the 1024 bytes: an account
    // of more than 17 bytes leaves no room for the list.
    EngineInternals::settings(*e).selfselstocklist = codes(100);
    e->clearRequestQueue(false);
    LogCapture log;
    // 9 + 9 = 18 bytes of account are one too many: nothing is queued, rather than a shortened
    // list.
    e->requestSelStockByUserName(1, "user-name", "secret-pw");
    EXPECT_TRUE(queued().empty());
    // 8 + 9 = 17 bytes bring the total to exactly 1024.
    e->requestSelStockByUserName(1, "user-nam", "secret-pw");
    EXPECT_EQ(queued().size(), 1u);
    // Both the refused and the accepted request must keep the password out of the log.
    EXPECT_FALSE(log.contains("secret-pw"));
}

TEST_F(OwnStockSync, SyncMergesTheServersNewCodesAndUploadsUnderTheAccountHeld)
{
    // syncSelfStock takes no account, so the name and password of the upload come from these two
    // fields.
    setFixedText(EngineInternals::account(*e).reg_username, "bob");
    setFixedText(EngineInternals::account(*e).reg_userpws, "pw");
    EngineInternals::settings(*e).selfselstocklist = codes(99);
    // SZ300003 is already among the 99 held and is skipped; SH600000 is new and becomes the
    // hundredth; the other three find the list full.
    EngineInternals::settings(*e).selfselstocklisttmp = {
        "SZ300003", "SH600000", "SH600001", "SH600002", "SH600003"};

    e->syncSelfStock();

    ASSERT_EQ(e->settings().selfselstocklist.size(), 100u);
    EXPECT_EQ(e->settings().selfselstocklist[98], "SZ300098");
    EXPECT_EQ(e->settings().selfselstocklist[99], "SH600000");
    const std::optional<Frame> packet = frameOf(sent());
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->kind(), 1);
    EXPECT_EQ(packet->type, 2912);
    // Guards the slice below, which reads 12 bytes.
    ASSERT_GE(packet->body.size(), 12u);
    EXPECT_EQ(Bytes(packet->body.begin(), packet->body.begin() + 12),
        (Bytes{1, 2, 0, 'p', 'w', 3, 0, 'b', 'o', 'b', 100, 0}));
    EXPECT_EQ(std::string(packet->body.end() - 8, packet->body.end()), "SH600000");
}

TEST_F(OwnStockSync, CrmRequestsKeepTheTagAsItIs)
{
    const Codes two = {"SH1", "SZ2"};
    // The kind 3 in every case is the one set through builderTag beforehand; these requests set
    // none of their own. The exchange body keeps the order of the arguments, unlike the own-stock
    // requests by name. The 4 given to requestComPws is not in the packet; it is kept in
    // commpwstype.
    const RequestCase cases[] = {
        {"exchange", [&](DataEngine& d) { d.requestCrmSelfStock("u", "p", 7, two, 2); }, 1902, 3,
            {1, 0, 'u', 1, 0, 'p', 7, 2, 0, 3, 0, 'S', 'H', '1', 3, 0, 'S', 'Z', '2'}},
        {"password", [](DataEngine& d) { d.requestComPws("abc", 4); }, 1904, 3,
            {3, 0, 'a', 'b', 'c'}},
        {"service", [](DataEngine& d) { d.requestComService("a", "bc"); }, 1903, 3,
            {1, 0, 'a', 2, 0, 'b', 'c'}},
    };
    expectRequests(
        *e, cases, [](DataEngine& d) { d.builderTag(3, 0); });  // the kind of an earlier request
    EXPECT_EQ(e->account().SEND1902COUNT, 2);
    EXPECT_EQ(e->account().commpwstype, 4);

    e->clearRequestQueue(false);
    // The refused request must leave SEND1902COUNT at the 2 of the last one queued, so the field
    // may not be written before the size is known to fit.
    e->requestCrmSelfStock("u", "p", 0, codes(30), 5);  // 30 codes of 10 bytes do not fit 256
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(e->account().SEND1902COUNT, 2);
}

TEST_F(OwnStockSync, ExchangeAnswersReadTheirListOnlyWhenOneFollows)
{
    struct Case {
        const char* name;
        int32_t sentCount;
        Bytes answer;
        int32_t result;
        Codes list;
    };
    const Codes held = {"SH000001"};
    // With SEND1902COUNT at 0, result 1 means that a list follows, and even a zero or negative
    // count then clears stkarray, unlike a download, which keeps its list. Results 0 and -3, or a
    // SEND1902COUNT of 2, leave stkarray alone even where codes follow.
    const Case cases[] = {
        {"list", 0, selStockAnswer(1, Codes{"SZ000001", "SZ000002"}), 1, {"SZ000001", "SZ000002"}},
        {"empty list", 0, selStockAnswer(1, Codes{}), 1, {}},
        {"negative count", 0, selStockAnswer(1, Codes{}, -1), 1, {}},
        {"no list", 0, selStockAnswer(0), 0, held},
        {"other result", 0, selStockAnswer(-3, Codes{"SZ000001"}), -3, held},
        {"list not read after a count of 2", 2, selStockAnswer(1, Codes{"SZ000001"}), 1, held},
    };
    for (const Case& c : cases) {
        EngineInternals::account(*e).stkarray = held;
        // The request writes this field, so how an answer is read depends on what was asked last.
        EngineInternals::account(*e).SEND1902COUNT = c.sentCount;
        ASSERT_TRUE(AccountFamily::of(*e).parseCrmSelfStock(c.answer.data(), int(c.answer.size())))
            << c.name;
        EXPECT_EQ(e->account().synchResult, c.result) << c.name;
        EXPECT_EQ(e->account().stkarray, c.list) << c.name;
    }
}

TEST_F(OwnStockSync, PasswordAndServiceTexts)
{
    LogCapture log;
    const Bytes pws = AnswerBody().i8(2).text("tok3n").bytes();
    ASSERT_TRUE(AccountFamily::of(*e).parseComPws(pws.data(), int(pws.size())));
    EXPECT_EQ(e->account().tradeLoginResult, 2);
    EXPECT_EQ(fixedTextView(e->account().commpws), "tok3n");
    EXPECT_EQ(e->account().tLoginStr, "tok3n");
    const Bytes shorter = AnswerBody().i8(0).text("ab").bytes();
    ASSERT_TRUE(AccountFamily::of(*e).parseComPws(shorter.data(), int(shorter.size())));
    // Index 3 held the '3' of "tok3n"; "ab" and its terminator cover indexes 0 to 2, so the rest
    // of the buffer has to be cleared too.
    EXPECT_EQ(e->account().commpws[3], '\0');  // nothing of the longer text is left behind
    // A text of 124 bytes is refused, and tLoginStr keeps the last accepted value.
    const Bytes overlong = AnswerBody().i8(0).text(std::string(124, 'x')).bytes();
    EXPECT_FALSE(AccountFamily::of(*e).parseComPws(overlong.data(), int(overlong.size())));
    EXPECT_EQ(e->account().tLoginStr, "ab");

    const Bytes service = AnswerBody().text("客服 400-820-0000").bytes();
    ASSERT_TRUE(AccountFamily::of(*e).parseComService(service.data(), int(service.size())));
    EXPECT_EQ(e->account().ServiceInfo, "客服 400-820-0000");
    EXPECT_EQ(fixedTextView(e->account().commser), e->account().ServiceInfo);
    // A service text that is too long is shortened, not refused. 1999 - 1991 leaves 8 bytes, and
    // each of these characters takes 3 in UTF-8: two fit, and a third would end at byte 2000.
    const Bytes cut = AnswerBody().text(std::string(1991, 'a') + "中文中文").bytes();
    ASSERT_TRUE(AccountFamily::of(*e).parseComService(cut.data(), int(cut.size())));
    EXPECT_EQ(e->account().ServiceInfo,
        std::string(1991, 'a') + "中文");  // the whole characters that fit 1999 bytes
    EXPECT_FALSE(log.contains("400-820-0000"));
    EXPECT_FALSE(log.contains("tok3n"));
}

TEST_F(OwnStockSync, CrmAnswersCutShortChangeNothing)
{
    EngineInternals::account(*e).stkarray = {"SH000001"};
    EngineInternals::account(*e).synchResult = 9;
    EngineInternals::account(*e).tLoginStr = "held";
    EngineInternals::account(*e).ServiceInfo = "held";
    // Joins fields of all three parsers into one string, so a single comparison covers them.
    // stkarray must not be empty, as front() is read.
    const auto held = [this] {
        return e->account().stkarray.front() + " " + std::to_string(e->account().synchResult) +
            " " + e->account().tLoginStr + " " + e->account().ServiceInfo;
    };
    // Result 1 announces a list, so no prefix is complete; with result 0 the first byte alone
    // would be a whole answer.
    const Bytes exchange = selStockAnswer(1, Codes{"SZ000001"});
    const Bytes pws = AnswerBody().i8(0).text("abc").bytes();
    const Bytes service = AnswerBody().text("abc").bytes();
    fx::expectEveryPrefixRefused("exchange", &AccountFamily::parseCrmSelfStock, exchange, held);
    fx::expectEveryPrefixRefused("password", &AccountFamily::parseComPws, pws, held);
    fx::expectEveryPrefixRefused("service", &AccountFamily::parseComService, service, held);
    EXPECT_EQ(held(), "SH000001 9 held held");

    SelStockListener listener;
    e->observer->attachObserver(&listener);
    // The same bodies uncut are accepted and announced, which shows that the refusals above come
    // from the cuts.
    receive(1902, exchange);
    receive(1903, service);
    receive(1904, pws);
    e->observer->deatchObserver(&listener);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Crm", "Service", "Pws"}));
}

}  // namespace
