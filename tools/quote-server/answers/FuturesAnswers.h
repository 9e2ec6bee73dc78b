#pragma once

class QuoteServer;

// The futures side of the market: the category tree (2937), the product list of a class (2938),
// and the ticks (2941) and minute values (2942) of any security, the futures with their open
// interest.
void installFuturesAnswers(QuoteServer& server);
