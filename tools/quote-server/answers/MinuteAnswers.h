#pragma once

class QuoteServer;

// The minute trend (2201): the whole day compressed, and the points from the last one the client
// holds, uncompressed, for an incremental request.
void installMinuteAnswers(QuoteServer& server);
