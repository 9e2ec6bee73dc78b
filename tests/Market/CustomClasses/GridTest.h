#pragma once

// A quote grid in a headless window, fed by a list view of the test's own: columns and rows
// made up from counts, every list request written down.

#include "Market/CustomClasses/ScrollTableListViewBase.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Host/HeadlessHost.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <memory>
#include <string>
#include <vector>

struct ListRequest {
    int listId, typeId, direction, pos, num;
    bool operator==(const ListRequest&) const = default;
};

class TestGrid : public ScrollTableListViewBase {
public:
    using ScrollTableListViewBase::bottomIndicator;
    using ScrollTableListViewBase::firstColumnTable;
    using ScrollTableListViewBase::headerButtons;
    using ScrollTableListViewBase::headerStrip;
    using ScrollTableListViewBase::outerScroller;
    using ScrollTableListViewBase::ScrollTableListViewBase;
    using ScrollTableListViewBase::topIndicator;
    using ScrollTableListViewBase::valueScroller;
    using ScrollTableListViewBase::valueTable;

    std::vector<ListRequest> requests;
    int valueColumns = 3;
    int sortId = 1;

    // Columns: the name, then value columns with sort ids 1, 2, ...; the last is not sortable.
    void buildListHeader() override
    {
        m_Fields.clear();
        for (int i = 0; i <= valueColumns; ++i) {
            addField(i == 0 ? "名称" : "列" + std::to_string(i), UIColor::white(),
                i == 0                  ? 0
                    : i == valueColumns ? FIELD::kNotSortable
                                        : i);
        }
    }
    void requestListData(int listId, int typeId, int direction, int pos, int num) override
    {
        ScrollTableListViewBase::requestListData(listId, typeId, direction, pos, num);
        requests.push_back({listId, typeId, direction, pos, num});
    }
    // What a list view does with an answer: state, header, rows, layout.
    void answer(int listId, int typeId, int direction, int pos, int rows, int total)
    {
        m_row = listId;
        m_typeid = typeId;
        m_direct = direction;
        m_pos = pos;
        m_num = getCanShowRowCount();
        m_stockcount = total;
        buildListHeader();
        setListHeaderState(m_typeid, m_direct);
        reloadTitle();
        m_rows.clear();
        for (int r = 0; r < rows; ++r) {
            auto row =
                makeRow("SH" + std::to_string(600000 + pos + r), "股票" + std::to_string(pos + r));
            row->m_items[0]->m_title = row->name;
            row->m_items[0]->m_cr = UIColor::white();
            for (size_t c = 1; c < row->m_items.size(); ++c) {
                row->m_items[c]->m_title = std::to_string(pos + r) + "." + std::to_string(c);
                row->m_items[c]->m_cr = UIColor{1, 0.2f, 0.2f, 1};
            }
            m_rows.push_back(row);
        }
        reloadContents();
    }
    void setRows(std::vector<std::shared_ptr<ITEM_ROW>> rows)
    {
        m_rows = std::move(rows);
        reloadContents();
    }
    const std::vector<std::shared_ptr<FIELD>>& fields() const { return m_Fields; }
    using ScrollTableListViewBase::firstColumnTitle;
    int flipState() const { return int(m_FlipPageType); }
    int pickedRow() const { return m_rowidx; }
    void setDetail(bool detail) { isDetailIfotype = detail; }
    void setListId(int listId) { m_row = listId; }
};

class Clicks : public ViewOperation {
public:
    std::vector<std::string> codes;
    void onClicked(ViewBase*, const void* userdata) override
    {
        codes.push_back(userdata != nullptr ? static_cast<const ITEM_ROW*>(userdata)->code : "");
    }
    void onDoubleClicked(ViewBase*, const void*) override {}
};

class GridTest : public OfflineEngineTest {
protected:
    static constexpr double kFrame = 1.0 / 60;
    // The grid fills the screen below the status bar: 320 x 460, 425 points of rows.
    static constexpr double kTop = 20;

    void SetUp() override
    {
        OfflineEngineTest::SetUp();
        UIApplication::sharedApplication().reset();
        // Made once the engine of this case exists, so the grid is one of its receivers.
        grid = std::make_shared<TestGrid>(Rect{0, kTop, 320, 460}, nullptr);
        window->makeKeyAndVisible();
        window->addSubview(grid);
        grid->attachOperation(&clicks);
    }
    void TearDown() override
    {
        grid.reset();
        window.reset();
        UIApplication::sharedApplication().reset();
        OfflineEngineTest::TearDown();
    }
    // Lets the queued table reload run and lays the window out.
    void settle()
    {
        RunLoop::main().advance(0);
        window->layoutIfNeeded();
        host.render();
    }
    // Down, moves one frame apart, (held) up; in screen points.
    void drag(Point from, Point to, int steps, double hold = 0)
    {
        host.touchDown(from);
        for (int step = 1; step <= steps; ++step) {
            RunLoop::main().advance(kFrame);
            const double t = double(step) / steps;
            host.touchMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        RunLoop::main().advance(hold);
        host.touchUp(to);
    }
    // Where row r of the page sits on screen (its middle), in the value columns or the first.
    Point rowPoint(int r, bool valueColumn) const
    {
        return {valueColumn ? 200.0 : 40.0, kTop + 35 + r * 40 + 20};
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<TestGrid> grid;
    Clicks clicks;
    HeadlessHost host;
};
