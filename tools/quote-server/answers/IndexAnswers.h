#pragma once

class QuoteServer;

// The market breadth of the two main indexes (2206) and the rotating index bar (2207), at the
// close of the market's trading day.
void installIndexAnswers(QuoteServer& server);
