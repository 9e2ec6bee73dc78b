#pragma once

class QuoteServer;

// The dynamic quote (2203), the order book (2204) and the security static (2939) and dynamic (2940) data, all at the
// close of the market's trading day.
void installQuoteAnswers(QuoteServer& server);
