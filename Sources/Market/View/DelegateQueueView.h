#pragma once

#include "Market/View/RecordPanel.h"
#include "Market/View/AnswerTexts.h"
#include "UIKit/UIColor.h"

#include <optional>
#include <string>
#include <vector>

// The Level-2 order queues at the best prices: the orders waiting at the best ask in the upper
// half (fall colour), those at the best bid in the lower half (rise colour). Next to the middle
// line each queue has a header row (the mark, the price, the level's volume from the ten-level
// book, the number of orders); its order volumes, in trading units, run four to a row away
// from the middle line, at most 33 of them; the outer row holds the average per order.
// The texts are formatted when a queue or ten-level answer comes, not per frame.
class DelegateQueueView : public RecordPanel {
public:
    static constexpr int kFontSize = 13;
    static constexpr int kRows = 20;
    static constexpr int kShownVolumes = 33;

    DelegateQueueView(const Rect& frame, ViewBaseController* controller);

    void responseDelegateQueue(const void*) override;
    // The level volumes of the headers come from the ten-level book: the next draw shows the
    // new ones.
    void responseLevel2BuySellInfo(const void*) override;
    // Hides both queues; the engine keeps their volumes until the next answer.
    void clearViewData() override;

    // The height of the latest draw over twenty, truncated.
    int getRowHeight() const;

private:
    enum class Side { Bid, Ask };
    struct Queue {
        Side side = Side::Bid;
        std::string price;
        UIColor priceColour;
        std::string levelVolume;
        UIColor levelVolumeColour;
        std::string orders;
        std::vector<std::string> volumes;  // the shown ones
        bool cutOff = false;               // "..." follows the volumes
        std::optional<std::string> average;
    };

    void drawPanel(GraphicsContext* context, const Rect& rt) override;
    void drawAsix(GraphicsContext* context, const Rect& rt);
    void drawQueue(const Queue& queue, const Rect& half) const;
    // The queues of the engine's last answer, each with the half it goes into.
    static std::vector<Queue> formatQueues();
    static bool queuesShown();

    AnswerTexts<std::vector<Queue>> queues_;
};
