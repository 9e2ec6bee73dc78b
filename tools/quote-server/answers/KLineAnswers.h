#pragma once

class QuoteServer;

// The K-lines (2944) of every cycle: the newest bars, or those up to an end date for paging back,
// compressed when the request accepts it.
void installKLineAnswers(QuoteServer& server);
