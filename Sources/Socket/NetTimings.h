#pragma once

// The network thread's waits. The defaults are the product's; tests shorten them so that idle
// connections and slow proxies can be exercised quickly.
struct NetTimings {
    int passWaitMs = 100;  // longest wait for readability (and room) in one pass
    // A connection with no byte received for this long is closed; one whose answer has not ended,
    // or whose requests no answer has followed, this long after it began fails.
    int idleCloseMs = 40000;
    int connectTimeoutSec = 10;  // per connection attempt, to a server or the proxy
    // For the proxy's whole reply head to CONNECT: the proxy first connects to the server, which
    // over a real network takes longer than a direct connection's first byte.
    int proxyReplyMs = 3000;
    // A round of attempts through the proxy begins none once it has spent this long: a proxy
    // that takes connections and never answers costs a round two of its waits, not five.
    int proxyRoundMs = 6000;
};
