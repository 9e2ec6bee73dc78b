#include "Market/View/KLineWindow.h"

#include <gtest/gtest.h>

namespace {

struct WindowCase {
    int32_t bars, offset;
    int32_t drawn, first, emptySlots, firstCursor, lastCursor;
};

// A 246.4-point pane at the narrowest pitch holds 82 slots.
constexpr float kPaneWidth = 246.4f;
constexpr int32_t kPitch = 3;

}  // namespace

TEST(KLineWindow, PlacesTheNewestBarsThatFitAndTheCursorEnds)
{
    const WindowCase cases[] = {
        // Newest bar shown, fewer bars than slots: from the left edge, right slots empty.
        {50, 0, 50, 0, 0, 0, 49},
        // Scrolled back into a short history: the bars end at the right edge.
        {100, 30, 70, 0, 12, -1, 57},
        {200, 30, 82, 88, 0, 0, 81},
        {200, 0, 82, 118, 0, 0, 81},
        // Scrolled past every bar: nothing is shown.
        {20, 20, 0, 0, 82, -1, -1},
        {20, 25, 0, -5, 82, -1, -1},
        {0, 0, 0, 0, 0, -1, -1},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "bars " << c.bars << " offset " << c.offset);
        const KLineWindow window = KLineWindow::of(c.bars, c.offset, kPaneWidth, kPitch);
        EXPECT_EQ(window.slots, 82);
        EXPECT_EQ(window.drawn, c.drawn);
        if (c.drawn > 0) {
            EXPECT_EQ(window.first, c.first);
        }
        EXPECT_EQ(window.emptySlots, c.emptySlots);
        EXPECT_EQ(window.firstCursor(), c.firstCursor);
        EXPECT_EQ(window.lastCursor(), c.lastCursor);
    }
}

TEST(KLineWindow, SlotsStartAfterTheEmptyOnesAndCentresTruncateTheHalfPitch)
{
    const KLineWindow window = KLineWindow::of(100, 30, kPaneWidth, kPitch);
    EXPECT_EQ(window.slotLeft(0, 73, kPitch), 73 + 12 * 3);
    EXPECT_EQ(window.slotLeft(69, 73, kPitch), 73 + 81 * 3);
    EXPECT_EQ(KLineWindow::centre(100, 3), 102);
    EXPECT_EQ(KLineWindow::centre(100, 6), 104);
}
