/*
 * Checks the table of user rights that AccountInfo draws from a login answer. The account family
 * parses an answer into the engine, the observer announces it, and the tests read the table's
 * recorded texts by column and row. Validity depends on the current time, so the tests that log in
 * fix the clock first.
 */
#include "Market/View/AccountInfo.h"

#include "Foundation/WallClock.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/ScrollView.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/AccountAnswerFixtures.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace fx = AccountAnswerFixtures;

constexpr double kColumn = 137;  // 550 / 4, cut to a whole point

// The rights table in a scroll view, as a screen would place it, beside a login answer.
class AccountInfoTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        // End dates turn at local midnight, so the zone is fixed to keep the results independent
        // of the machine.
        WallClock::setTimeZone("Asia/Shanghai");
        scroller = std::make_shared<ScrollView>(Rect{0, 20, 320, 460});  // under the status bar
        table = std::make_shared<AccountInfo>(window->bounds(), nullptr);
        scroller->addView(table);
        window->addSubview(scroller);
    }
    void TearDown() override
    {
        // Clock and zone are static state, so both go back before the next test.
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
        DrawnViewTest::TearDown();
    }
    void loginAnswer(uint64_t mask, std::vector<int32_t> codes)
    {
        // Bit n of the mask grants right n, and the codes follow in the order of the set bits:
        // mask 129 with two codes gives the first to right 0 and the second to right 7.
        fx::Login answer;
        answer.mask = mask;
        answer.codes = std::move(codes);
        const std::vector<uint8_t> body = answer.body();
        DataEngine& engine = DataEngine::Instance();
        // A failed ASSERT leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(AccountFamily::of(engine).parseNewMobileLogin(body.data(), int(body.size())));
        engine.observer->fireNewMobileLogin(nullptr);
    }
    // The texts drawn in one column, top down.
    std::vector<std::string> column(int n)
    {
        std::vector<std::string> drawn;
        for (const auto& text : texts(record(*table))) {
            // Exact comparison works because the column starts are whole numbers: 0, 137, 274 and
            // 411.
            if (text.rect.x == kColumn * n)
                drawn.push_back(text.text);
        }
        return drawn;
    }

    std::shared_ptr<ScrollView> scroller;
    std::shared_ptr<AccountInfo> table;
};

TEST_F(AccountInfoTest, BeforeAnyLoginTheTableDrawsNothing)
{
    EXPECT_EQ(table->getDataCount(), 0);
    EXPECT_TRUE(texts(record(*table)).empty());
}

// Rights 0 and 7 granted: 0 ends next year, 7 ends today. From 00:00 today right 7 is no
// longer usable; a second before it still was. Every right not granted reads "无效".
TEST_F(AccountInfoTest, ValidityFollowsTheGrantAndTheEndDateFromMidnight)
{
    struct Case {
        const char* when;
        LocalTime now;
        const char* seventh;
    };
    const Case cases[] = {
        {"the last second of yesterday",
            {.year = 2024, .month = 6, .day = 14, .hour = 23, .minute = 59, .second = 59}, "有效"},
        {"midnight", {.year = 2024, .month = 6, .day = 15}, "无效"},
        {"noon", {.year = 2024, .month = 6, .day = 15, .hour = 12}, "无效"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        WallClock::setNowForTesting(WallClock::fromLocal(c.now));
        ASSERT_NO_FATAL_FAILURE(loginAnswer(uint64_t{1} | uint64_t{1} << 7,
            {fx::validity(2024, 1, 1, 2025, 1, 1), fx::validity(2024, 7, 1, 2024, 6, 15)}));
        // Sixteen texts: the title and fifteen rights. Right n stands at index n + 1, so right 7
        // is expected[8].
        std::vector<std::string> expected(16, "无效");
        expected[0] = "是否有效";
        expected[1] = "有效";
        expected[8] = c.seventh;
        EXPECT_EQ(column(3), expected);
    }
    // The table still holds the last case's answer. Right 7 starts on 1 July, later than the clock
    // of all three cases, yet counts as valid on 14 June: the start date takes no part in the
    // verdict.
    const std::vector<std::string> begins = column(1);
    ASSERT_EQ(begins.size(), 16u);
    EXPECT_EQ(begins[1], "2024/01/01");
    EXPECT_EQ(begins[8], "2024/07/01");
    EXPECT_EQ(column(2)[8], "2024/06/15");
    EXPECT_EQ(column(0)[1], "全球指数");
    EXPECT_EQ(column(0)[8], "深圳level2");
}

// One header row of bold 18-point titles, then a row of regular type every 30 points; the table
// is 550 wide and the scroll view takes its height.
TEST_F(AccountInfoTest, TheHeaderAndRowsAreLaidOutThirtyPointsApart)
{
    WallClock::setNowForTesting(WallClock::fromLocal({.year = 2024, .month = 6, .day = 15}));
    // A code of 0 gives right 0 no dates: its start reads "--" below, and it still counts as
    // valid.
    ASSERT_NO_FATAL_FAILURE(loginAnswer(1, {0}));
    const int rows = table->getDataCount();
    ASSERT_GE(rows, 15);
    // With fifteen rights the height is 30 * 16 = 480, the title row included.
    EXPECT_EQ(table->frame(), (Rect{0, 0, 550, 30.0 * (rows + 1)}));
    EXPECT_EQ(scroller->contentSize().height, 30.0 * (rows + 1));

    const auto drawn = texts(record(*table));
    ASSERT_EQ(drawn.size(), std::size_t(4 * (rows + 1)));
    const std::vector<std::string> header = {"权限名称", "开始日期", "结束日期", "是否有效"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[std::size_t(i)].text, header[std::size_t(i)]);
        EXPECT_EQ(drawn[std::size_t(i)].rect.x, kColumn * i);
        EXPECT_TRUE(drawn[std::size_t(i)].font.isBold());
        EXPECT_EQ(drawn[std::size_t(i)].font.size(), 18);
    }
    for (std::size_t i = 4; i < drawn.size(); ++i) {
        const auto& text = drawn[i];
        // Texts come row by row, four to a row, so text 9 is in row 2, whose middle is 30 * 2 + 15
        // = 75.
        const int row = int(i / 4);
        SCOPED_TRACE(text.text);
        EXPECT_FALSE(text.font.isBold());
        EXPECT_NEAR(text.rect.y + text.rect.height / 2, 30.0 * row + 15, 1);
    }
    EXPECT_EQ(drawn[4].text, "全球指数");
    EXPECT_EQ(drawn[5].text, "--");
    EXPECT_EQ(drawn[7].text, "有效");
    host.render();
    saveScreenshotForReview("user-rights-table");
}

TEST_F(AccountInfoTest, AnEmptyAnswerShowsTheNoDataText)
{
    // The notice needs no login before it and is the only text drawn.
    DataEngine::Instance().observer->fireNoData();
    const auto drawn = texts(record(*table));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "暂无数据!");
}

}  // namespace
