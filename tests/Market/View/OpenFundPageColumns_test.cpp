/*
 * Checks that the values on three fund list pages stand beneath the right titles. A hold function
 * puts one record into the shared engine, an open function builds the page and calls its answer
 * handler, and the page then goes into the window to be rendered. The view tree is afterwards
 * redrawn into recording contexts and its text operations are turned into window positions, so
 * that titles and values from different strips can be compared. Holding has to come before
 * opening, because the handler takes its rows from the engine's list.
 */
#include "Graphics/RecordingContext.h"
#include "Graphics/TextLayout.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OpenFundHoldItem.h"
#include "Market/DataProvider/OpenFundSharesItem.h"
#include "Market/DataProvider/OpenFundStructItem.h"
#include "Market/View/OpenFundPageGrids.h"
#include "Foundation/RunLoop.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A text as it stands in the window: where its ink ends on the right and the box it was given.
struct DrawnText {
    std::string text;
    double right;
    double width;
    Rect box;
};

// Every text a shown view and its shown subviews draw, in window coordinates.
void collectTexts(UIView& view, std::vector<DrawnText>& drawn)
{
    // A hidden view ends the walk here, so its subviews are left out even if they are not hidden
    // themselves.
    if (view.isHidden())
        return;
    // A fresh context per view keeps the recorded rects in that view's own coordinates, which the
    // conversion below relies on.
    RecordingContext context;
    {
        GraphicsContext::Scope scope(context);
        view.drawRect(view.bounds());
    }
    for (const auto& op : context.operations(RecordingContext::Kind::Text)) {
        const Rect box = view.convertRect(op.rect, nullptr);
        const double width = TextLayout::measure(op.text, op.font, 0).width;
        // Left-aligned ink ends one text width from the box's left edge. For a box at x 10, 100
        // wide, with a text 40 wide, the right end is 50 when left-aligned, 110 when right-aligned
        // and 10 + 140 / 2 = 80 when centred.
        double right = box.x + width;
        if (op.alignment == TextAlignment::Right)
            right = box.maxX();
        else if (op.alignment == TextAlignment::Center)
            right = box.x + (box.width + width) / 2;
        drawn.push_back({op.text, right, width, box});
    }
    for (const auto& sub : view.subviews())
        collectTexts(*sub, drawn);
}

// Returns the first match in drawing order, or null. The pointer goes into the vector, so it is
// good until that vector changes. Two cells with the same text would both resolve to the first
// one, so the fixtures' values need to give distinct texts.
const DrawnText* find(const std::vector<DrawnText>& drawn, const std::string& text)
{
    for (const DrawnText& each : drawn) {
        if (each.text == text)
            return &each;
    }
    return nullptr;
}

// A page with its two sideways strips in reach.
template <typename Page> class Opened : public Page {
public:
    using Page::headerStrip;
    using Page::Page;
    using Page::valueScroller;
};

struct OpenPage {
    std::shared_ptr<OpenFundPageGrid> grid;
    // Both pointers are borrowed from the page, so they are valid while grid keeps it alive.
    const UIScrollView* header;
    const UIScrollView* values;
};

// The page over the held list, as its list's answer leaves it.
template <typename Page> OpenPage openPage(const Rect& frame, void (Page::*answer)(const void*))
{
    // Page is deduced from the handler's type; Opened inherits its constructors and republishes
    // the strip accessors.
    auto page = std::make_shared<Opened<Page>>(frame, nullptr);
    ((*page).*answer)(nullptr);
    return {page, &page->headerStrip(), &page->valueScroller()};
}

// The fund records held, as the shown fund's own: the pages draw no other fund's rows.
FundState& heldFunds()
{
    constexpr const char* kShownFund = "OF160105";
    FundState& funds = EngineInternals::funds(DataEngine::Instance());
    funds.openfund_code = kShownFund;
    // The three lists are all marked as the shown fund's, so one helper serves every fixture here.
    for (RecordOwner* owner : {&funds.holdOwner, &funds.sharesOwner, &funds.structOwner})
        EngineInternals::holdAsOf(*owner, kShownFund);
    return funds;
}

void holdHoldings()
{
    auto item = std::make_shared<OpenFundHoldItem>();
    item->code = "SH600036";
    item->name = "招商银行";
    item->nowStock = 987654321;
    item->prestock = 123456789;
    item->fundper = 987;
    item->fundstock = 654;
    heldFunds().openfundholdlist = {item};
}

void holdShares()
{
    auto item = std::make_shared<OpenFundSharesItem>();
    item->date = 20240630;
    item->numstock = 1987654321;
    item->fundper = 1234567890;
    item->fundstock = 1098765432;
    heldFunds().openfundshareslist = {item};
}

void holdStructure()
{
    auto item = std::make_shared<OpenFundStructItem>();
    item->date = 20240630;
    item->numstock = 1987654;
    item->fundper = 123456;
    item->fundstock = 987654321;
    item->prvitestock = 12345678;
    heldFunds().openfundstructlist = {item};
}

}  // namespace

class OpenFundPageColumnsTest : public DrawnViewTest {};

// Each value stands right under its column title, none is cut, and the value strip scrolls far
// enough to show the last column whole.
TEST_F(OpenFundPageColumnsTest, ValuesStandUnderTheirTitlesAndTheLastColumnCanBeReached)
{
    struct Case {
        const char* page;
        std::function<void()> hold;
        std::vector<std::string> titles;
        std::function<OpenPage(const Rect&)> open;
    };
    const Case cases[] = {
        {"holdings", holdHoldings, {"本期持股", "占基金", "占流通", "上期持股", "增减幅度"},
            [](const Rect& frame) {
                return openPage(frame, &OpenFundHolderStockView::responseOpenFundHolderStock);
            }},
        {"shares", holdShares, {"期初份额", "本期申购", "本期赎回"},
            [](const Rect& frame) {
                return openPage(frame, &OpenFundSharesView::responseOpenFundShares);
            }},
        {"structure", holdStructure,
            {"持有户数", "户均份额", "机构份额", "机构比例", "个人份额", "个人比例"},
            [](const Rect& frame) {
                return openPage(frame, &OpenFundStructView::responseOpenFundStruct);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        c.hold();
        const Rect bounds = window->bounds();
        const OpenPage page = c.open({0, 0, bounds.width, bounds.height - 164});
        OpenFundPageGrid& grid = *page.grid;
        window->addSubview(page.grid);
        RunLoop::main().advance(0.1);
        host.render();

        std::vector<DrawnText> drawn;
        collectTexts(grid, drawn);
        const auto row = grid.getCurSelRow(0);
        ASSERT_NE(row, nullptr);
        // Column 0 has no entry in titles, so a row holds one cell more and column k is matched
        // with titles[k - 1]. The assertion stops the test before titles could be indexed past its
        // end.
        ASSERT_EQ(row->m_items.size(), c.titles.size() + 1);
        for (std::size_t column = 1; column < row->m_items.size(); ++column) {
            SCOPED_TRACE(c.titles[column - 1]);
            const DrawnText* title = find(drawn, c.titles[column - 1]);
            const DrawnText* value = find(drawn, row->m_items[column]->m_title);
            ASSERT_NE(title, nullptr);
            ASSERT_NE(value, nullptr) << row->m_items[column]->m_title;
            // Right ends are compared because texts of different lengths share no left edge; one
            // pixel is left for rounding.
            EXPECT_NEAR(value->right, title->right, 1.0);
            EXPECT_LE(value->width, value->box.width);
            EXPECT_LE(title->width, title->box.width);
        }
        // The last column ends inside what both strips can scroll to.
        const DrawnText* lastTitle = find(drawn, c.titles.back());
        const DrawnText* lastValue = find(drawn, row->m_items.back()->m_title);
        ASSERT_NE(lastTitle, nullptr);
        ASSERT_NE(lastValue, nullptr);
        const UIScrollView& values = *page.values;
        const UIScrollView& header = *page.header;
        // The content's full width in window coordinates. The height of 1 is a filler, as just the
        // right edge is compared.
        const Rect valueContent =
            values.convertRect({0, 0, values.contentSize().width, 1}, nullptr);
        const Rect headerContent =
            header.convertRect({0, 0, header.contentSize().width, 1}, nullptr);
        EXPECT_LE(lastValue->box.maxX(), valueContent.maxX() + 0.5);
        EXPECT_LE(lastTitle->box.maxX(), headerContent.maxX() + 0.5);
        // The cases share one window, so the page leaves it before the next is added.
        grid.removeFromSuperview();
    }
}
