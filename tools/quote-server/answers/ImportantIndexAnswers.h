#pragma once

class QuoteServer;

// The important indexes (2964): the two main indexes, with figures of the small market's shares
// as their samples, cut to the requested page; and the up/down count series (2965) of those
// two, one value per minute that follows the index's change since the close: the whole day, or
// for an incremental request the value of the last minute the client holds again, then the
// newer ones. Any other index gets an empty answer.
void installImportantIndexAnswers(QuoteServer& server);
