#pragma once

class QuoteServer;

// The attention trends of a share (2960) and of its sector (2962) over the newest days the
// request asks for, dated as the day bars of the K-lines and priced at their closes. A share's
// attention follows its trading volume, its rank is its place among the market's shares on the
// trading day, and a sector's attention is that of its shares, its value their average price
// relative to the previous close (1000.00 at par). Indexes, futures and unknown codes are
// answered empty.
void installAttentionAnswers(QuoteServer& server);
