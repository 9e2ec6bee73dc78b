/*
 * Checks looking up a futures category by name in a product tree that the engine holds flattened
 * into parallel text columns. A case writes a tree and a market count into the engine, calls
 * getFuturesInfo, then reads the result and the engine's current-category fields. A hit returns a
 * class id and moves those fields; a miss returns 0 and leaves the list title as it was.
 */
#include "Market/CustomClasses/FuturesLookup.h"

#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Node {
    std::string name;
    int displayType, kind, nodeType, classId;
};

class FuturesLookup : public EngineTest {
protected:
    static PlistValue::Array texts(const std::vector<Node>& nodes, auto field)
    {
        PlistValue::Array column;
        for (const Node& node : nodes)
            column.emplace_back(field(node));
        return column;
    }
    // Row i of the tree becomes entry i of all five columns, with numbers written as text. The
    // columns and the market list are replaced whole, so nothing of an earlier case stays in them.
    // Only the length of the market list differs between cases; its entries are all the same word.
    void holdTree(const std::vector<Node>& nodes, std::size_t markets = 2)
    {
        DataEngine& e = DataEngine::Instance();
        EngineInternals::futuresProducts(e).dicProductCategory = {
            {"Name", texts(nodes, [](const Node& n) { return n.name; })},
            {"DspType", texts(nodes, [](const Node& n) { return std::to_string(n.displayType); })},
            {"KindID", texts(nodes, [](const Node& n) { return std::to_string(n.kind); })},
            {"NodeType", texts(nodes, [](const Node& n) { return std::to_string(n.nodeType); })},
            {"ClassID", texts(nodes, [](const Node& n) { return std::to_string(n.classId); })},
        };
        EngineInternals::futuresProducts(e).pdtMarketArray.assign(markets, "market");
    }
};

// 0 金融市场 (2 nodes under it), 2 商品市场, then its categories: 上海期货 with two classes, 大连商品.
const std::vector<Node> kTree = {
    {"金融市场", 0, 0, 0, 1},
    {"股指", 1, 1, 0, 9},
    {"商品市场", 0, 0, 0, 2},
    {"上海期货", 2, 7, 1, 2},
    {"铜", 3, 8, 0, 101},
    {"铝", 3, 8, 0, 102},
    {"大连商品", 4, 17, 0, 200},
};

TEST_F(FuturesLookup, FindsACategoryAndMakesItCurrent)
{
    holdTree(kTree);
    DataEngine& e = DataEngine::Instance();

    // Row 3 has NodeType 1 and ClassID 2, so the next two rows are its classes. The result, name,
    // kind and display type come from the first of them, row 4, while the title and parentClassId
    // come from row 3 itself.
    EXPECT_EQ(getFuturesInfo("上海期货"), 101);
    EXPECT_EQ(e.futuresProducts().prodcutListTile, "上海期货");
    EXPECT_EQ(e.futuresProducts().curCategoryName, "铜");
    EXPECT_EQ(e.futuresProducts().nKindid, 8);
    EXPECT_EQ(e.futuresProducts().nDisplayType, 3);
    EXPECT_EQ(e.futuresProducts().parentClassId, 2);
    EXPECT_EQ(e.futuresProducts().dicThirdCategory.at("C3Name"),
        PlistValue(PlistValue::Array{"铜", "铝"}));
    EXPECT_EQ(e.futuresProducts().dicThirdCategory.at("C3Classid"),
        PlistValue(PlistValue::Array{"101", "102"}));

    // This row has no classes under it, so its own ClassID 200 is returned, and the third level
    // left by the lookup above has to be emptied.
    EXPECT_EQ(getFuturesInfo("大连商品"), 200);
    EXPECT_EQ(e.futuresProducts().curCategoryName, "大连商品");
    EXPECT_EQ(e.futuresProducts().nKindid, 17);
    EXPECT_TRUE(e.futuresProducts().dicThirdCategory.empty());
}

// The commodity market is found wherever the rows before it end, its markets by their own rows.
TEST_F(FuturesLookup, FindsEveryMarketWhereverTheCommodityMarketStands)
{
    struct Market {
        std::string name;
        int classId;
    };
    struct Case {
        const char* what;
        std::vector<Node> tree;
        std::vector<Market> markets;
    };
    // In the second tree the first market counts two rows under it, so the commodity market is row
    // 0 + 1 + 2 = 3. Its categories then stand at 4, at 4 + 1 + 1 = 6 and at 6 + 1 + 2 = 9, past
    // the classes of the one before.
    const Case cases[] = {
        {"after one row",
            {{"股票", 0, 0, 0, 0}, {"商品市场", 0, 0, 0, 2}, {"上海期货", 2, 7, 1, 2},
                {"铜", 3, 8, 0, 101}, {"铝", 3, 8, 0, 102}, {"大连商品", 4, 17, 0, 200}},
            {{"上海期货", 101}, {"大连商品", 200}}},
        {"after a market of two rows",
            {{"金融市场", 0, 0, 0, 2}, {"股指", 1, 1, 0, 0}, {"国债", 1, 1, 0, 0},
                {"商品市场", 0, 0, 0, 3}, {"郑州商品", 2, 9, 1, 1}, {"白糖", 3, 9, 0, 301},
                {"上海期货", 2, 7, 1, 2}, {"铜", 3, 8, 0, 101}, {"铝", 3, 8, 0, 102},
                {"大连商品", 4, 17, 0, 200}},
            {{"郑州商品", 301}, {"上海期货", 101}, {"大连商品", 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holdTree(c.tree, c.markets.size());
        for (const Market& market : c.markets) {
            EXPECT_EQ(getFuturesInfo(market.name), market.classId) << market.name;
            EXPECT_EQ(DataEngine::Instance().futuresProducts().prodcutListTile, market.name);
        }
    }
}

TEST_F(FuturesLookup, FindsNothingOutsideTheTreeAndLeavesTheEngineAsItWas)
{
    struct Case {
        const char* what;
        std::vector<Node> tree;
        std::size_t markets;
        std::string name;
    };
    // The number of markets bounds the walk: with 1, the second category 大连商品 is out of reach. A
    // ClassID of 4 with one row left, or of 0 in the last row, leaves no complete third level to
    // read.
    const Case cases[] = {
        {"unknown name", kTree, 2, "郑州商品"},
        {"walk limited by the market count", kTree, 1, "大连商品"},
        {"no market list", kTree, 0, "上海期货"},
        {"third level past the end",
            {{"商品市场", 0, 0, 0, 1}, {"上海期货", 1, 1, 1, 4}, {"铜", 3, 8, 0, 101}}, 2,
            "上海期货"},
        {"third level of no class at the end", {{"商品市场", 0, 0, 0, 1}, {"上海期货", 1, 1, 1, 0}},
            2, "上海期货"},
        {"child count past the end",
            {{"商品市场", 0, 0, 0, 1}, {"金", 1, 1, 0, 90}, {"上海期货", 1, 1, 0, 5}}, 2,
            "上海期货"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holdTree(c.tree, c.markets);
        DataEngine& e = DataEngine::Instance();
        EngineInternals::futuresProducts(e).prodcutListTile = "before";
        EXPECT_EQ(getFuturesInfo(c.name), 0);
        EXPECT_EQ(e.futuresProducts().prodcutListTile, "before");
    }
    EngineInternals::futuresProducts(DataEngine::Instance()).dicProductCategory.clear();
    EXPECT_EQ(getFuturesInfo("上海期货"), 0);
}

TEST_F(FuturesLookup, ColumnsOfUnequalLengthAreReadOnlyAsFarAsAllGo)
{
    holdTree(kTree);
    DataEngine& e = DataEngine::Instance();
    // ClassID keeps rows 0 to 3 while the other columns still hold 大连商品 at row 6, so a row counts
    // only when all the columns reach it.
    EngineInternals::futuresProducts(e).dicProductCategory["ClassID"].array()->resize(4);
    EXPECT_EQ(getFuturesInfo("大连商品"), 0);
}

}  // namespace
