/*
 * Runs futures category and product answers through FuturesProductFamily and compares what the
 * engine then holds. Categories become a dictionary of five columns, where one index across the
 * columns makes up a row; products become a list of items beside a total. Both parsers replace the
 * held data only when they accept the body, so the tests first load something, then send a bad
 * body and look for the old data. The last two tests cover the request bytes and the path from a
 * raw packet through procResponse to the observers.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductFamily.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/AnswerRecorder.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/FuturesAnswerFixtures.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/ProductListItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fx = FuturesAnswerFixtures;

class FuturesProducts : public OfflineEngineTest {
protected:
    bool categories(const Bytes& body)
    {
        return FuturesProductFamily::of(*e).parseProductCategory(body.data(), int(body.size()));
    }
    bool products(const Bytes& body)
    {
        return FuturesProductFamily::of(*e).parseProductList(body.data(), int(body.size()));
    }
    std::vector<std::string> column(const char* key) const
    {
        std::vector<std::string> texts;
        // The key must be present and hold an array, as at() throws otherwise. An accepted answer
        // without rows still creates the columns, empty.
        for (const PlistValue& v : *e->futuresProducts().dicProductCategory.at(key).array())
            texts.push_back(v.stringValue());
        return texts;
    }
    // Every column holds as many rows as the names.
    void expectParallel(size_t rows) const
    {
        // Rows are found by index alone, so a column that is one entry short would shift the
        // values of later rows.
        for (const char* key : {"Name", "DspType", "KindID", "NodeType", "ClassID"})
            EXPECT_EQ(column(key).size(), rows) << key;
    }
};

TEST_F(FuturesProducts, CategoryRowsBecomeFiveParallelColumnsOfText)
{
    ASSERT_TRUE(categories(fx::categories(fx::kTree)));
    EXPECT_EQ(column("Name"), (std::vector<std::string>{"商品市场", "上海期货交易所", "螺纹钢"}));
    // Numbers are kept as decimal text with their sign, so a ClassID at the 16-bit minimum reads
    // "-32768".
    EXPECT_EQ(column("DspType"), (std::vector<std::string>{"1", "2", "-1"}));
    EXPECT_EQ(column("KindID"), (std::vector<std::string>{"1", "10", "10"}));
    EXPECT_EQ(column("NodeType"), (std::vector<std::string>{"1", "1", "0"}));
    EXPECT_EQ(column("ClassID"), (std::vector<std::string>{"1", "1", "-32768"}));

    ASSERT_TRUE(categories(fx::categories({})));  // the skipped field alone
    expectParallel(0);
}

// A cut answer is dropped, unless it ends between two rows: then it is a shorter tree.
TEST_F(FuturesProducts, ACategoryAnswerIsTakenWholeOrNotAtAll)
{
    ASSERT_TRUE(categories(fx::categories({{"旧", 0, 0, 0, 5}})));
    const PlistValue::Dict held = e->futuresProducts().dicProductCategory;
    const Bytes whole = fx::categories(fx::kTree);
    // rowEnds[n] is the length of a body with n rows, from the leading field alone up to the whole
    // tree. A category body cut at such a length cannot be told from a complete, shorter one.
    std::vector<size_t> rowEnds;
    for (size_t rows = 0; rows <= fx::kTree.size(); ++rows)
        rowEnds.push_back(
            fx::categories({fx::kTree.begin(), fx::kTree.begin() + std::ptrdiff_t(rows)}).size());
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        // A cut at a row end is accepted and replaces the tree, so the old one is put back before
        // each round.
        EngineInternals::futuresProducts(*e).dicProductCategory = held;
        const bool boundary = std::find(rowEnds.begin(), rowEnds.end(), cut) != rowEnds.end();
        EXPECT_EQ(categories(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut))), boundary)
            << cut;
        if (!boundary)
            EXPECT_EQ(e->futuresProducts().dicProductCategory, held) << cut;
        else
            expectParallel(
                size_t(std::find(rowEnds.begin(), rowEnds.end(), cut) - rowEnds.begin()));
    }
}

TEST_F(FuturesProducts, GarbledCategoryAnswersLeaveTheHeldTreeAsItWas)
{
    ASSERT_TRUE(categories(fx::categories(fx::kTree)));
    const PlistValue::Dict held = e->futuresProducts().dicProductCategory;
    Bytes negativeName = fx::categories(fx::kTree);
    // Sets the sign bit in the length of the first name, which follows the leading field.
    negativeName[3] = 0x80;
    const struct {
        const char* what;
        Bytes body;
    } cases[] = {
        {"name longer than its field", fx::categories({{std::string(256, 'x'), 1, 1, 0, 3}})},
        {"negative name length", negativeName},
        {"one byte", Bytes{0}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(categories(c.body)) << c.what;
        EXPECT_EQ(e->futuresProducts().dicProductCategory, held) << c.what;
    }
    // 255 bytes is the longest name taken; the 256 above cause the whole answer to be refused, not
    // just the name to be cut.
    ASSERT_TRUE(categories(fx::categories({{std::string(255, 'x'), 1, 1, 0, 3}})));
    expectParallel(1);
}

TEST_F(FuturesProducts, ANameThatIsNotUtf8IsReadAsGb18030OrKeptEmpty)
{
    const struct {
        const char* what;
        std::string name;
        // Text that fits neither encoding is dropped whole: "ab" followed by half a character
        // gives an empty name, not "ab".
        const char* stored;
    } cases[] = {
        {"GB18030", "\xC9\xCC\xC6\xB7\xCA\xD0\xB3\xA1", "商品市场"},
        {"GB18030 with Latin letters", "PTA\xC6\xDA\xBB\xF5", "PTA期货"},
        {"cut in a character", "ab\xC9", ""},
        {"a stray byte", "ok\xFF", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(categories(fx::categories({fx::kTree[0], {c.name, 1, 1, 0, 3}, fx::kTree[2]})))
            << c.what;
        // The row with the unreadable name stays, with its other columns, so the row after it
        // keeps index 2.
        expectParallel(3);
        EXPECT_EQ(e->futuresProducts().dicProductCategory.at("Name").array()->at(1).stringValue(),
            c.stored)
            << c.what;
        EXPECT_EQ(e->futuresProducts().dicProductCategory.at("Name").array()->at(2).stringValue(),
            "螺纹钢")
            << c.what;
    }
}

TEST_F(FuturesProducts, AProductPageReplacesTheList)
{
    // Only code and name differ from kRebar, so the market 12 checked below, against 10 for
    // kRebar, follows from the code.
    fx::Product other = fx::kRebar;
    other.code = "DCM2501";
    other.name = "豆粕2501";
    ASSERT_TRUE(products(fx::products(7, {fx::kRebar, other})));
    // The total comes from the answer and is independent of the page, which has only two rows
    // here.
    EXPECT_EQ(e->futuresProducts().pdt.total, 7);
    ASSERT_EQ(e->futuresProducts().productlist.size(), 2u);
    const ProductListItem& row = *e->futuresProducts().productlist[0];
    EXPECT_EQ(row.code, "SCRB2410");
    EXPECT_EQ(row.market, 10);
    EXPECT_EQ(row.name, "螺纹钢2410");
    EXPECT_EQ(row.unit, 10);
    EXPECT_EQ(row.newprice, 3662);
    EXPECT_EQ(row.amount, 190000);
    EXPECT_EQ(row.ysettlement, 3648);
    EXPECT_EQ(row.yposition, 1523400);
    EXPECT_EQ(e->futuresProducts().productlist[1]->market, 12);

    ASSERT_TRUE(products(fx::products(7, {})));
    EXPECT_TRUE(e->futuresProducts().productlist.empty());
}

TEST_F(FuturesProducts, ACutOrGarbledProductPageLeavesTheListAsItWas)
{
    ASSERT_TRUE(products(fx::products(3, {fx::kRebar})));
    const auto held = e->futuresProducts().productlist;
    const Bytes whole = fx::products(9, {fx::kRebar, fx::kRebar});
    // Unlike the categories, a product page states its row count, so a cut between two rows is
    // refused as well.
    for (size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(products(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut)))) << cut;
    fx::Product longName = fx::kRebar;
    longName.name = std::string(100, 'x');
    EXPECT_FALSE(products(fx::products(1, {longName})));
    Bytes hugeCount = whole;
    // Makes the count 0x7FFF, or 32767 rows, in a body that holds two.
    hugeCount[2] = 0xFF;
    hugeCount[3] = 0x7F;
    EXPECT_FALSE(products(hugeCount));
    EXPECT_EQ(e->futuresProducts().productlist, held);
    // Neither the 9 of the cut pages nor the 1 of the page with the long name got through, so the
    // total is written only once a page is accepted.
    EXPECT_EQ(e->futuresProducts().pdt.total, 3);
}

TEST_F(FuturesProducts, RequestsCarryTheirFieldsAndKinds)
{
    // Leaves kind 1 in the tag. The category request sets no kind of its own and goes out with
    // this one, while the product request sets kind 2.
    e->builderTag(1, 2201);
    e->requestProductCategory();
    e->requestProductList(70000, 0x1234, -1, -5, 20);
    // The state keeps the full arguments; only the bytes sent are narrowed.
    EXPECT_EQ(e->futuresProducts().pdt.wRow, 70000);
    EXPECT_EQ(e->futuresProducts().pdt.wTypeid, 0x1234);
    EXPECT_EQ(e->futuresProducts().pdt.bDirect, -1);
    EXPECT_EQ(e->futuresProducts().pdt.wPos, -5);
    EXPECT_EQ(e->futuresProducts().pdt.wNum, 20);

    const std::vector<Bytes> sent = queued();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0] >> 6, 1);  // the kind the previous request left
    EXPECT_EQ(Bytes(sent[0].begin() + 1, sent[0].end()), (Bytes{0x79, 0x0B, 0, 0, 0, 0}));
    EXPECT_EQ(sent[1][0] >> 6, 2);
    // 70000 is 0x11170 and keeps its low 16 bits, sent as 70 11. The direction -1 becomes FF, the
    // type 0x1234 only its low byte 34, and -5 becomes FB FF. That makes 2 + 1 + 1 + 2 + 2 = 8
    // bytes, the length in the header.
    EXPECT_EQ(Bytes(sent[1].begin() + 1, sent[1].end()),
        (Bytes{0x7A, 0x0B, 0, 0, 8, 0, 0x70, 0x11, 0xFF, 0x34, 0xFB, 0xFF, 20, 0}));
}

TEST_F(FuturesProducts, TheDispatchReadsBothAnswersWhateverTheirGeneration)
{
    struct Listener : DataEngineOberverInterface {
        std::vector<std::string> heard;
        void responseProductCategroy(const void*) override { heard.push_back("categories"); }
        void responseProductList(const void*) override { heard.push_back("products"); }
    } listener;
    e->observer->attachObserver(&listener);
    // The third packet has an empty body: it must neither be announced nor clear the product list
    // filled by the second.
    for (const auto& [type, body] : {std::pair<uint16_t, Bytes>{2937, fx::categories(fx::kTree)},
             {2938, fx::products(1, {fx::kRebar})}, {2938, {}}}) {
        Bytes packet(7);
        DataEngine::setHeader(packet.data(), type, uint16_t(body.size()));
        // Moves the generation one on from the engine's current tag and sets kind 2, so the packet
        // matches no request just made.
        packet[0] = uint8_t(((EngineInternals::ctag__(*e) + 1) & 0x3F) | 0x80);
        packet.insert(packet.end(), body.begin(), body.end());
        EngineInternals::procResponse(*e, packet.data(), int(packet.size()));
    }
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"categories", "products"}));
    EXPECT_EQ(column("Name").size(), 3u);
    EXPECT_EQ(e->futuresProducts().productlist.size(), 1u);
    // The listener lives on this stack frame, so the observer has to let go of it before the test
    // returns.
    e->observer->deatchObserver(&listener);
}

}  // namespace
