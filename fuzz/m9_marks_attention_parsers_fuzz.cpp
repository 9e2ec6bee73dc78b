// Any bytes handed to the readers of the information-mine mark, the ex-rights records and the
// attention trends: the first byte picks the reader (and for the trends, full or merged), the
// rest is the body. No reader may read outside the body, and a point it accepts must format
// without fault.
#include "FuzzEngine.h"
#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/Lists/AttentionFamily.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "support/EngineInternals.h"

namespace {

using Read = bool (*)(DataEngine&, const uint8_t*, int);

constexpr Read kReaders[] = {
    [](DataEngine& e, const uint8_t* d, int n) {
        return KLineFamily::of(e).parseInfoMinTime(d, n);
    },
    [](DataEngine& e, const uint8_t* d, int n) {
        return KLineFamily::of(e).parseStockEXRight(d, n);
    },
    [](DataEngine& e, const uint8_t* d, int n) {
        return AttentionFamily::of(e).parseAttentionTrendStock(d, n, false);
    },
    [](DataEngine& e, const uint8_t* d, int n) {
        return AttentionFamily::of(e).parseAttentionTrendStock(d, n, true);
    },
    [](DataEngine& e, const uint8_t* d, int n) {
        return AttentionFamily::of(e).parseAttentionTrendPlate(d, n, false);
    },
    [](DataEngine& e, const uint8_t* d, int n) {
        return AttentionFamily::of(e).parseAttentionTrendPlate(d, n, true);
    },
};

// Merged answers may add days run after run; the lists start afresh before they grow large.
constexpr size_t kMostPointsKept = 4096;

void formatPoints(DataEngine::RefList<AttentionTrendListItem>& points)
{
    if (points.size() > kMostPointsKept)
        points.clear();
    for (auto& point : points) {
        point->getDateString();
        point->getAttentionString();
        point->getPriceString();
        point->getPlatePriceString();
        point->getPriceColor();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    DataEngine& e = fuzzEngine("m9-marks-attention-parsers-fuzz");
    const Read read = kReaders[data[0] % std::size(kReaders)];
    if (read(e, data + 1, int(size - 1))) {
        formatPoints(EngineInternals::attention(e).stockAttentionTrendList);
        formatPoints(EngineInternals::attention(e).plantAttentionTrendList);
    }
    return 0;
}
