// The rows of the dispatch table for the answers this family reads: the Level-2 book, minute series
// and trade sizes, all of the security shown.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

#include "Protocol/MessageType.h"
#include "Market/DataProvider/Level2/Level2Family.h"

using namespace AnswerRouting;

namespace {

// clang-format off
const AnswerRoute kRoutes[] = {
    {MessageType::kLevel2BuySellInfo, Plain, 0, body<&Level2Family::parseLevel2BuySellInfo>, with0<&O::fireLevel2BuySellInfo>, nullptr, nullptr, nullptr, ownedBy<Level2Family, &Level2State::tenLevelOwner>, shownSecurity},
    {MessageType::kDelegateQueue, Plain, 0, body<&Level2Family::parseDelegateQueue>, with0<&O::fireDelegateQueue>, nullptr, nullptr, nullptr, ownedBy<Level2Family, &Level2State::queueOwner>, shownSecurity},
    // Level-2 minute series: 2922 merged for request kind 1, the others while points are held.
    {MessageType::kLevel2MinDDX, AlwaysAnnounce, 0,
     [](DataEngine& e, const Answer& a) {
         // The tag separates the two because their first point differs in use. A whole answer of
         // 120 minutes merged into 120 held would start at index 119 and leave 239 points; an
         // incremental one read as whole would replace the day with its few minutes.
         Level2Family& family = Level2Family::of(e);
         return a.tagType == 1 ? family.parseMargLevel2MinDDX(a.data(), a.length()) : family.parseLevel2MinDDX(a.data(), a.length());
     },
     with0<&O::fireLevel2MinDDX>, nullptr, nullptr, nullptr, ownedBy<Level2Family, &Level2State::ddxOwner>, shownSecurity},
    {MessageType::kLevel2MinDiffer, AlwaysAnnounce, 0,
     [](DataEngine& e, const Answer& a) {
         Level2Family& family = Level2Family::of(e);
         // Both requests for this series send kind 0, so the tag cannot tell the answers apart and
         // the held count decides. requestLevel2MinDiffer sets the count to 0 before it sends,
         // which leads to the whole parser, the one that also settles differOwner.
         return family.state().mindiffer_count >= 1 ? family.parseMargLevel2MinDiffer(a.data(), a.length())
                                                    : family.parseLevel2MinDiffer(a.data(), a.length());
     },
     with0<&O::fireLevel2MinDiffer>, nullptr, nullptr, nullptr, ownedBy<Level2Family, &Level2State::differOwner>, shownSecurity},
    {MessageType::kLevel2BuySellVol, AlwaysAnnounce, 0,
     [](DataEngine& e, const Answer& a) {
         Level2Family& family = Level2Family::of(e);
         // This series has no separate count, so the list itself is tested;
         // requestLevel2BuySellVol clears it before sending. The merging parser can fill an empty
         // list too, but does not settle buySellVolOwner, so an empty list must go to the whole
         // parser. With 120 items held, an answer of 2 records gives 121.
         return family.state().level2minbuysellvollist.empty() ? family.parseLevel2BuySellVol(a.data(), a.length())
                                                               : family.parseMargLevel2BuySellVol(a.data(), a.length());
     },
     with0<&O::fireLevel2BuySellVol>, nullptr, nullptr, nullptr, ownedBy<Level2Family, &Level2State::buySellVolOwner>, shownSecurity},
    {MessageType::kStockScatter, Plain, 0, body<&Level2Family::parseStockScatter>, with0<&O::fireStockScatter>, nullptr, nullptr, nullptr, ownedBy<Level2Family, &Level2State::stockScatterOwner>, shownSecurity},
    {MessageType::kCapitalInfo, Plain, 0, body<&Level2Family::parseCapitalInfo>, with0<&O::fireCapitalInfo>, nullptr, nullptr, nullptr, ownedBy<Level2Family, &Level2State::capitalOwner>, shownSecurity},
    {MessageType::kLevel2Scatter, AlwaysAnnounce, 0, body<&Level2Family::parseLevel2Scatter>, with0<&O::fireLevel2Scatter>, nullptr, nullptr, nullptr, ownedBy<Level2Family, &Level2State::scatterOwner>, shownSecurity},
};
// clang-format on

}  // namespace

// The span only views the table, which lasts as long as the program, so no copy is made and a row
// added to kRoutes is included without a change here.
std::span<const AnswerRoute> AnswerRouting::level2Routes()
{
    return kRoutes;
}
