#pragma once

class QuoteServer;

// The Level-2 data of one security, from its trading day and its day bars: the ten-level book
// (2915), the order queues (2917), the day series DDX, DDY, DDZ and the capital line on the
// dates of its day bars (2918-2920, 2928), the minute series (2922-2924), the order-size shares
// (2927), the money flow (2930), the trade-size distribution (2931) and the buy/sell points of
// its day bars (2933).
void installLevel2Answers(QuoteServer& server);
