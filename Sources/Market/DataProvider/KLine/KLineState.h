#pragma once

#include "Market/DataProvider/KLineItem.h"
#include "Market/DataProvider/KnownBars.h"
#include "Market/DataProvider/RecordOwner.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMA;
class CCCI;
class CBIAS;
class CRSI;
class CKDJ;
class CMACD;
class CVolume;
class CBOLL;
class CWR;
class CDMA;
class PriceColumns;
class stockERListItem;

// The bars of the current security, the indicators computed over them, and the K-line answers
// still due.
struct KLineState {
    // The most bars held at once: paging back stops asking there, and a merge beyond it lets the
    // oldest go, so memory and the indicators' rebuild stay bounded.
    static constexpr std::size_t kMaxHeldBars = 5000;
    std::shared_ptr<KLineArray> stk_kline;  // shared with the indicator calculators
    int32_t kline_type = 0, margKLineType = 0;
    // The security the held or awaited bars belong to, and the K-line answers still due in the
    // current tag generation: klineFullAnswerAt counts down to the answer of the latest full
    // request (0: none awaited).
    std::string klineCode;
    int32_t klineAnswersDue = 0, klineFullAnswerAt = 0;
    uint8_t klineGeneration = 0;
    std::shared_ptr<CCCI> m_cci;
    std::shared_ptr<CBIAS> m_bias;
    std::shared_ptr<CKDJ> m_kdj;
    std::shared_ptr<CMA> m_ma;
    std::shared_ptr<CMACD> m_macd;
    std::shared_ptr<CRSI> m_rsi;
    std::shared_ptr<CVolume> m_vol;
    std::shared_ptr<CBOLL> m_boll;
    std::shared_ptr<CWR> m_wr;
    std::shared_ptr<CDMA> m_dma;
    // The columns the ten calculators were last computed over, and which bars those columns are
    // known to match.
    std::shared_ptr<PriceColumns> klinePrices;
    KnownBars klinePricesKnown;
};

// The date ranges of the bars each day series has filled, and the code each was last asked for.
struct BarSeriesState {
    std::array<std::string, 5> barSeriesCode;
    int32_t ddxBeginDate = 0, ddxEndDate = 0, ddyBeginDate = 0, ddyEndDate = 0, ddzBeginDate = 0,
            ddzEndDate = 0;
    int32_t capLineBeginDate = 0, capLineEndDate = 0;
    std::string strBSInfo;
    int32_t bsInfoBeginDate = 0, bsInfoEndDate = 0, requestDate = 0;
    // The date of the latest buy/sell-point request of each kind, which its answer is laid
    // against.
    std::array<int32_t, 3> bsRequestDates{};
};

// The information-mine time mark and the ex-rights records with the mode they apply in.
struct MarkState {
    int32_t infoMineTime = 0;
    // Whose security the mark held is (its answer carries no code).
    RecordOwner infoMineOwner;
    int32_t stockERType = 2;
    std::vector<std::shared_ptr<stockERListItem>> stockERList;
    // Whose security the ex-rights records held are (their answer carries no code).
    RecordOwner exRightsOwner;
};
