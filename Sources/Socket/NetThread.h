#pragma once

#include "Socket/NetContext.h"
#include "Socket/NetTimings.h"

#include <cstdint>
#include <memory>
#include <string>

// The network thread: the one thread that does socket I/O. It connects to a server picked at
// random from the network server list (through the system's HTTP proxy when one is set), sends
// the packets queued in its 16-slot ring in order, and reports what it receives and every failure
// through the callback, which runs on the main run loop while the owner lives and until it ends
// the thread; every connection that ends is reported, so the owner never joins the bytes of two:
//   (bytes, n > 0)  received bytes
//   (bytes, 0)      the connection ended: the server closed it, or it was closed for idleness;
//                   the next pass reconnects
//   (nullptr, 1)    a round of five connection attempts failed, straight or through the proxy
//                   to the server; the thread ends
//   (nullptr, 2)    closed for idleness twice with nothing received in between, or an answer
//                   still unfinished, or requests still unanswered, the idle limit after they
//                   began; the thread ends
//   (nullptr, 3)    the same round failed, its last attempt not even reaching the proxy; the
//                   thread ends
//   (nullptr, 5)    a receive or send failed; the next pass reconnects
// A round reports one failure at most, and none when one of its attempts connected.
// Every function is called from the main thread.

// Starts a thread: 1, or 0 when the server list is empty, a thread still runs, one told to end
// has not gone within 100 ms (it is waited for, so that a start right after an end goes ahead),
// or it could not be started.
int InitialInstance(NetContext::Callback callback, std::weak_ptr<const void> owner);
// Tells the thread to end; it stops waiting at once and ends within a pass. What it reported and
// the callback has not yet heard is dropped.
void EndInstance();
// 1 while a thread runs and has not been told to end.
int getThreadStatus();
// Queues a copy of the packet: 1, or 0 without a thread or with a size below 1.
int SendNetAsk(const uint8_t* data, int size);
// Drops every packet waiting in the ring: how many it dropped, 0 without a thread.
int CancleNetData();
// Packets waiting in the ring, 0 without a thread.
int getAskNum();
// Packets the thread sends over its next connection: those waiting in the ring and the one it
// took and has not wholly sent (a failed send keeps it), and, until the callback has heard of
// the end of the connection before, those the next one already sent; 0 without a thread.
int packetsToSendAgain();
// The thread's server; empty and 0 without a thread.
std::string getServerAddr();
int getServerPort();

// The waits of threads started from now on (tests shorten them).
void setNetTimings(const NetTimings& timings);
