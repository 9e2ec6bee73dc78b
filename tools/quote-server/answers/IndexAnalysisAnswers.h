#pragma once

class QuoteServer;

// Index analysis of a market ("SH" or "SZ"): the index points each of its shares contributed to
// the market's index (2929) and the large trades of its shares (2932).
void installIndexAnalysisAnswers(QuoteServer& server);
