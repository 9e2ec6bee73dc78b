#pragma once

#include "Market/DataProvider/RequestSerial.h"

#include <deque>

// Numbers the requests the engine sends and remembers the numbers in the latest blocks handed to
// the network thread, so that what a cleared ring or an ended connection leaves unanswered is
// one range of numbers: the ring sends its blocks oldest first, so those still waiting in it are
// always the newest handed over.
class RequestLedger {
public:
    RequestSerial number() { return next_++; }
    RequestSerial next() const { return next_; }
    // A block of requests went into the network thread's ring.
    void handedOver(SerialRange block);
    // The first request of the newest `blocks` handed over; `otherwise` when blocks is 0.
    RequestSerial firstOfNewest(int blocks, RequestSerial otherwise) const;
    // The newest `blocks` handed over were dropped from the ring unsent: they are forgotten, so
    // that the blocks the thread still holds (one taken and not wholly sent) are the newest again.
    // Returns the first request of those dropped, as firstOfNewest.
    RequestSerial takeBackNewest(int blocks, RequestSerial otherwise);

private:
    RequestSerial next_ = 1;
    std::deque<SerialRange> handedOver_;  // the newest, as many as the ring holds
};
