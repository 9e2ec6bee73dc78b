#pragma once

#include "quote-server/BitStreamEncoder.h"

#include <cstdint>
#include <vector>

class QuoteServer;

// An uncompressed K-line answer body: the position flag, the count and the bars, each with its
// open interest when withPosition.
std::vector<uint8_t> klineAnswerBody(
    const std::vector<BitStreamEncoder::KLineBar>& bars, bool withPosition);

// The K-lines (2944) of every cycle: the newest bars, or those up to an end date for paging back,
// compressed when the request accepts it. Minute bars carry their day, hour and minute alone.
void installKLineAnswers(QuoteServer& server);
