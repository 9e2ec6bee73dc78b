#pragma once

// The network thread's waits. The defaults are the product's; tests shorten them so that idle
// connections and slow proxies can be exercised quickly.
struct NetTimings {
    int passWaitMs = 100;        // longest wait for readability (and room) in one pass
    int idleCloseMs = 40000;     // a connection with no byte received for this long is closed
    int connectTimeoutSec = 10;  // per connection attempt, to a server or the proxy
    int proxyReplyMs = 100;      // for the proxy's whole reply head to CONNECT
};
