// The rows of the dispatch table for the answers this family reads: the Level-2 book, minute series
// and trade sizes.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

using namespace AnswerRouting;

namespace {

// clang-format off
const AnswerRoute kRoutes[] = {
    {2915, Plain, 0, body<&DataEngine::parseLevel2BuySellInfo>, with0<&O::fireLevel2BuySellInfo>},
    {2917, Plain, 0, body<&DataEngine::parseDelegateQueue>, with0<&O::fireDelegateQueue>},
    // Level-2 minute series: 2922 merged for request kind 1, the others while points are held.
    {2922, AlwaysAnnounce, 0,
     [](DataEngine& e, const Answer& a) {
         return a.tagType == 1 ? e.parseMargLevel2MinDDX(a.data(), a.length()) : e.parseLevel2MinDDX(a.data(), a.length());
     },
     with0<&O::fireLevel2MinDDX>},
    {2923, AlwaysAnnounce, 0,
     [](DataEngine& e, const Answer& a) {
         return e.level2.mindiffer_count >= 1 ? e.parseMargLevel2MinDiffer(a.data(), a.length())
                                       : e.parseLevel2MinDiffer(a.data(), a.length());
     },
     with0<&O::fireLevel2MinDiffer>},
    {2924, AlwaysAnnounce, 0,
     [](DataEngine& e, const Answer& a) {
         return e.level2.level2minbuysellvollist.empty() ? e.parseLevel2BuySellVol(a.data(), a.length())
                                                  : e.parseMargLevel2BuySellVol(a.data(), a.length());
     },
     with0<&O::fireLevel2BuySellVol>},
    {2927, Plain, 0, body<&DataEngine::parseStockScatter>, with0<&O::fireStockScatter>},
    {2930, Plain, 0, body<&DataEngine::parseCapitalInfo>, with0<&O::fireCapitalInfo>},
    {2931, AlwaysAnnounce, 0, body<&DataEngine::parseLevel2Scatter>, with0<&O::fireLevel2Scatter>},
};
// clang-format on

}  // namespace

std::span<const AnswerRoute> AnswerRouting::level2Routes()
{
    return kRoutes;
}
