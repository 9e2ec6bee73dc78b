#pragma once

class QuoteServer;

// The minute trend (2201): the whole day compressed, and for an incremental request the points
// from the last one the client holds, uncompressed, or with `alwaysCompressed` the whole day
// compressed again.
void installMinuteAnswers(QuoteServer& server, bool alwaysCompressed);
