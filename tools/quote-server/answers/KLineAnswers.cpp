#include "quote-server/answers/KLineAnswers.h"

#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/KLineHistory.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

using Bar = KLineHistory::Bar;

constexpr int kMostBars = 2000;  // what one answer carries at most

// What follows the code in a K-line request: the cycle, the date of the newest bar wanted (0:
// the newest there is) and the number of bars.
struct Wanted {
    int cycle = 0;
    int32_t enddate = 0;
    int count = 0;
};

Wanted wantedBy(const std::vector<uint8_t>& body, const std::string& code)
{
    const size_t at = 2 + code.size();
    Wanted wanted;
    if (body.size() < at + 7)
        return wanted;
    wanted.cycle = body[at];
    wanted.enddate = int32_t(uint32_t(body[at + 1]) | uint32_t(body[at + 2]) << 8 |
        uint32_t(body[at + 3]) << 16 | uint32_t(body[at + 4]) << 24);
    wanted.count = std::min(kMostBars, int(body[at + 5] | body[at + 6] << 8));
    return wanted;
}

bool minuteCycle(int cycle)
{
    return cycle >= 1 && cycle <= 5;
}

// A minute bar goes out with its day of the month, hour and minute alone (bits 0-15), as the
// format defines it; the month and year the history keeps above them stay here.
constexpr uint32_t kMinuteTimeBits = 0xFFFF;

// An end date in the minute form names a time that recurs every month: it is taken as the
// recurrence nearest the oldest bar last sent for the security and cycle, which is the bar a
// client pages back from (the newest recurrence when nothing was sent yet).
class SentWindows {
public:
    std::ptrdiff_t endOf(
        const std::string& code, int cycle, const std::vector<Bar>& bars, int32_t enddate) const
    {
        std::ptrdiff_t oldestSent = std::ptrdiff_t(bars.size());
        {
            std::lock_guard lock(mutex_);
            if (const auto found = oldest_.find({code, cycle}); found != oldest_.end())
                oldestSent = std::lower_bound(bars.begin(), bars.end(), found->second,
                                 [](const Bar& bar, int32_t date) { return bar.date < date; }) -
                    bars.begin();
        }
        std::ptrdiff_t best = -1;
        for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(bars.size()); ++i) {
            const bool recurs =
                (uint32_t(bars[size_t(i)].date) & kMinuteTimeBits) == uint32_t(enddate);
            if (recurs && (best < 0 || std::abs(i - oldestSent) <= std::abs(best - oldestSent)))
                best = i;
        }
        return best + 1;
    }
    void sent(const std::string& code, int cycle, const std::vector<Bar>& bars)
    {
        std::lock_guard lock(mutex_);
        if (!bars.empty())
            oldest_[{code, cycle}] = bars.front().date;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, int32_t> oldest_;
};

std::vector<Bar> chosen(
    const PlausibleMarket::Security& security, const Wanted& wanted, SentWindows& sent)
{
    std::vector<Bar> bars = KLineHistory::bars(security, wanted.cycle);
    if (wanted.enddate != 0) {
        const std::ptrdiff_t end = minuteCycle(wanted.cycle)
            ? sent.endOf(security.code, wanted.cycle, bars, wanted.enddate)
            : std::upper_bound(bars.begin(), bars.end(), wanted.enddate,
                  [](int32_t date, const Bar& bar) { return date < bar.date; }) -
                bars.begin();
        bars.erase(bars.begin() + end, bars.end());
    }
    const size_t keep = std::min(bars.size(), size_t(wanted.count));
    bars.erase(bars.begin(), bars.end() - std::ptrdiff_t(keep));
    sent.sent(security.code, wanted.cycle, bars);
    if (minuteCycle(wanted.cycle)) {
        for (Bar& bar : bars)
            bar.date = int32_t(uint32_t(bar.date) & kMinuteTimeBits);
    }
    return bars;
}

}  // namespace

std::vector<uint8_t> klineAnswerBody(const std::vector<Bar>& bars, bool withPosition)
{
    AnswerBody body;
    body.i8(withPosition ? 1 : 0).i16(int16_t(bars.size()));
    for (const Bar& bar : bars) {
        body.i32(bar.date)
            .i32(bar.open)
            .i32(bar.high)
            .i32(bar.low)
            .i32(bar.close)
            .i32(bar.volume)
            .i32(bar.amount);
        if (withPosition)
            body.i32(bar.position);
    }
    return body.bytes();
}

void installKLineAnswers(QuoteServer& server)
{
    auto sent = std::make_shared<SentWindows>();
    server.setHandler(
        MessageType::kKLine, [sent](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const std::string code = RequestFields(request.body).code();
            const PlausibleMarket::Security* security = PlausibleMarket::shared().find(code);
            if (!security)
                return {QuoteReply::answer(request, {})};
            const Wanted wanted = wantedBy(request.body, code);
            const std::vector<Bar> bars = chosen(*security, wanted, *sent);
            // An empty answer goes plain: the compressed form needs at least one bar.
            if (!(request.attributes & WireFormat::kAttrCompressed) || bars.empty())
                return {QuoteReply::answer(request, klineAnswerBody(bars, security->futures()))};
            BitStreamEncoder::KLineSeries series;
            series.hasPosition = security->futures();
            series.cycle = uint8_t(wanted.cycle);
            series.bars = bars;
            return {QuoteReply::compressedAnswer(request, BitStreamEncoder::klineBody(series))};
        });
}
