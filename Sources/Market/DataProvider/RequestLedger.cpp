/*
 * Keeps the handed-over blocks in a deque, newest at the back and no more than the ring has slots,
 * and counts back from that end.
 */
#include "Market/DataProvider/RequestLedger.h"

#include "Socket/NetContext.h"

#include <algorithm>

void RequestLedger::handedOver(SerialRange block)
{
    handedOver_.push_back(block);
    if (handedOver_.size() > NetContext::kRingSlots)
        handedOver_.pop_front();
}

RequestSerial RequestLedger::firstOfNewest(int blocks, RequestSerial otherwise) const
{
    if (blocks <= 0 || handedOver_.empty())
        return otherwise;
    const std::size_t count = std::min(std::size_t(blocks), handedOver_.size());
    // With five blocks held and two asked for, index 3 is the answer.
    return handedOver_[handedOver_.size() - count].from;
}

RequestSerial RequestLedger::takeBackNewest(int blocks, RequestSerial otherwise)
{
    // Must be read before the pops remove that range.
    const RequestSerial first = firstOfNewest(blocks, otherwise);
    for (int dropped = 0; dropped < blocks && !handedOver_.empty(); ++dropped)
        handedOver_.pop_back();
    return first;
}
