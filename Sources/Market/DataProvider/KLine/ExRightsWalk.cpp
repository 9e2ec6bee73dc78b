/*
 * Decides whether a chart shows ex-rights prices and computes them from the raw bar prices. The
 * writer copies the records, sorts them by date and walks the bars once, with a cursor handing
 * each bar the adjustment in force. The bars must already be in ascending date order, because the
 * cursor never turns back. Raw prices are only read, so the walk can be repeated with another mode
 * or other records.
 */
#include "Market/DataProvider/KLine/ExRightsWalk.h"

#include <algorithm>
#include <cmath>

bool exRightsApply(int32_t cycle, int32_t mode, int32_t securityKind)
{
    constexpr int32_t kDayCycle = 7;
    return cycle == kDayCycle && mode != static_cast<int32_t>(ExRightsMode::Unadjusted) &&
        securityKind != 0 && securityKind != 8;
}

namespace {

struct Adjustment {
    float factor = 1;
    float addend = 0;

    static Adjustment of(const stockERListItem& record)
    {
        return {static_cast<float>(record.mutiplier) / 10000.0f,
            static_cast<float>(record.addnumber) / 100.0f};
    }
    // Truncates toward zero after the addend is in: mutiplier 5000 and addnumber 150 turn 1000
    // into 500 + 1.5 = 501.5, stored as 501.
    int32_t apply(int32_t price) const
    {
        const float scaled = static_cast<float>(price) * factor;
        return static_cast<int32_t>(std::trunc(scaled + addend));
    }
};

// The record in force while the bars are walked in the mode's direction (oldest first when
// forward, newest first when backward); it only moves along that direction.
class RecordCursor {
public:
    RecordCursor(const std::vector<stockERListItem>& records, ExRightsMode mode, int32_t firstDate)
        : records_(records)
        , mode_(mode)
    {
        index_ = mode == ExRightsMode::Forward ? forwardFrom(0, firstDate)
                                               : backwardFrom(lastIndex(), firstDate);
    }

    Adjustment at(int32_t date)
    {
        // An index of -1 is final: later bars in the walk lie even further past the last usable
        // record, so they keep factor 1 and addend 0.
        if (index_ < 0 || index_ >= static_cast<int32_t>(records_.size()))
            return {};
        const stockERListItem& held = records_[static_cast<size_t>(index_)];
        if (mode_ == ExRightsMode::Forward) {
            if (held.date > date)
                return Adjustment::of(held);
            // With records of the 5th and 10th, a bar of the 3rd takes the 5th, one of the 5th
            // moves on to the 10th, and one of the 10th finds none left.
            index_ = forwardFrom(index_ + 1, date);
        } else {
            if (held.date <= date)
                return Adjustment::of(held);
            index_ = backwardFrom(index_ - 1, date);
        }
        return index_ < 0 ? Adjustment{} : Adjustment::of(records_[static_cast<size_t>(index_)]);
    }

private:
    int32_t lastIndex() const { return static_cast<int32_t>(records_.size()) - 1; }
    int32_t forwardFrom(int32_t from, int32_t date) const
    {
        for (int32_t i = from; i <= lastIndex(); ++i)
            if (records_[static_cast<size_t>(i)].date >= date)
                return i;
        return -1;
    }
    int32_t backwardFrom(int32_t from, int32_t date) const
    {
        for (int32_t i = from; i >= 0; --i)
            if (records_[static_cast<size_t>(i)].date <= date)
                return i;
        return -1;
    }

    // Held by reference, so the sorted list must outlive the cursor and stay unchanged during the
    // walk.
    const std::vector<stockERListItem>& records_;
    ExRightsMode mode_;
    int32_t index_ = -1;
};

void adjustBar(KLineItem& bar, RecordCursor& cursor)
{
    const Adjustment adjustment = cursor.at(bar.date);
    bar.eropen = adjustment.apply(bar.open);
    bar.erclose = adjustment.apply(bar.close);
    bar.erhigh = adjustment.apply(bar.high);
    bar.erlow = adjustment.apply(bar.low);
}

}  // namespace

void writeExRightsPrices(std::span<KLineItem> bars,
    const std::vector<std::shared_ptr<stockERListItem>>& records, int32_t mode)
{
    if (bars.empty())
        return;
    const auto walkMode = static_cast<ExRightsMode>(mode);
    if (walkMode != ExRightsMode::Forward && walkMode != ExRightsMode::Backward)
        return;
    // The answer lists the records in its own order; the searches need them by date.
    std::vector<stockERListItem> byDate;
    byDate.reserve(records.size());
    for (const auto& record : records)
        if (record)
            byDate.push_back(*record);
    // Stable, so records sharing a date keep their given order: a forward walk meets the first of
    // them first, a backward walk the last.
    std::stable_sort(byDate.begin(), byDate.end(),
        [](const stockERListItem& a, const stockERListItem& b) { return a.date < b.date; });

    if (walkMode == ExRightsMode::Forward) {
        RecordCursor cursor(byDate, walkMode, bars.front().date);
        for (KLineItem& bar : bars)
            adjustBar(bar, cursor);
    } else {
        // Starts from the newest bar, so records dated after it are skipped at once.
        RecordCursor cursor(byDate, walkMode, bars.back().date);
        for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar)
            adjustBar(*bar, cursor);
    }
}
