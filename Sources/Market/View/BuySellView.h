#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <vector>

// The order book beside the minute chart: ask levels above a middle line (the best ask nearest
// to it), bid levels below (the best bid nearest), each row with its level name, price and
// volume. It shows as many levels as the book holds; levels past the fifth on each side fall
// beyond the view's edges. The rows are formatted when the book's answer comes, not per frame.
class BuySellView : public ViewBase {
public:
    static constexpr int nDspCount = 10;  // rows of the row-height rule

    BuySellView(const Rect& frame, ViewBaseController* controller);

    void drawRect(const Rect& rect) override;
    // The minute answer follows the book in the chart screens' request group.
    void responseMinute(int32_t) override;
    // Lets go of the engine's book: the frame and level names stay.
    void clearViewData() override;

    // The rectangle of the latest draw, on which the row heights depend.
    const Rect& rtclient() const { return rtclient_; }
    int getRowHeight() const;
    int getoneColWidth() const;

protected:
    struct Level {
        std::string price, volume;
        UIColor priceColour, volumeColour;
    };
    // The rows' geometry: the value cell of the best ask (the bid below it), and the step.
    struct RowLayout {
        Rect firstAsk;
        double step = 0;
    };

    // The frame: outline and middle line, then the level names.
    void drawAsix(GraphicsContext* context, const Rect& rt);
    virtual void drawLevelNames(const Rect& rt) const;
    virtual RowLayout valueRows(const Rect& rt) const;
    // The book's levels from the farthest ask to the farthest bid; none without a book.
    virtual std::vector<Level> readLevels() const;
    // Formats each slot of a book into a row.
    template <typename Slot> static std::vector<Level> levelsOf(std::vector<Slot>& slots);
    // The next draw formats the rows again.
    void bookChanged();
    // "卖" or "买" with the level number 1 to 10 in Chinese.
    static std::string levelName(const char* side, int level);

private:
    void drawData(const Rect& rt);

    Rect rtclient_;
    std::vector<Level> levels_;
    bool levelsStale_ = true;
};

// The ten-level book of the Level-2 page: twenty rows, 卖十 at the top down to 卖一, the middle
// line, then 买一 down to 买十 at the bottom. Its outer five levels on each side come from the
// Level-2 answer and show "--" until it has come.
class L2BuySellView : public BuySellView {
public:
    static constexpr int kRows = 20;

    L2BuySellView(const Rect& frame, ViewBaseController* controller);

    void responseLevel2BuySellInfo(const void*) override;
    // Lets go of the engine's book and its ten-level twin.
    void clearViewData() override;
    double getRowHeight2() const;

protected:
    void drawLevelNames(const Rect& rt) const override;
    RowLayout valueRows(const Rect& rt) const override;
    std::vector<Level> readLevels() const override;
};
