#pragma once

class QuoteServer;

// The information-mine time mark (2957), the minute of a share's newest information item, and
// its ex-rights records (2958) for forward or backward adjustment of its day bars, cumulative so
// that one record adjusts a bar for every event after it (forward) or up to it (backward).
void installChartMarkAnswers(QuoteServer& server);
