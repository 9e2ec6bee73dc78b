#pragma once

class QuoteServer;

// The fund lists (2300, 2301), the pages of one fund (2310-2315, 2320, 2321) and the renminbi
// exchange rates (2500), as of the close of the market's trading day.
void installFundAnswers(QuoteServer& server);
