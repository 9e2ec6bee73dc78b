// The rows of the dispatch table for the answers this family reads: the server list, as the
// scheduling servers answer it.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

#include "Protocol/MessageType.h"
#include "Market/DataProvider/Network/NetworkFamily.h"

using namespace AnswerRouting;

namespace {

bool readServerList(DataEngine& e, const Answer& a)
{
    return NetworkFamily::of(e).parseServerlistData(a.data(), a.length(), a.tagType);
}

// clang-format off
const AnswerRoute kRoutes[] = {
    {MessageType::kServerList, Plain, 0, readServerList, withKind<&O::fireServerList>, "--服务器列表--"},
};
// clang-format on

}  // namespace

std::span<const AnswerRoute> AnswerRouting::networkRoutes()
{
    return kRoutes;
}
