#pragma once

#include "Socket/NetSignals.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

// poll(), repeated when a signal interrupts it, at most three calls in all. Unlike select() it
// takes descriptors of any number.
int Select(pollfd* entries, nfds_t count, int timeoutMs);
// Wait until the socket is readable (writable), at most the given time: 1 ready, 0 timed out,
// -1 on error or when one of the signals fired first.
int CanRead(int fd, int seconds, int milliseconds, NetSignals signals);
int CanWrite(int fd, int seconds, int milliseconds, NetSignals signals);
// Sets or clears O_NONBLOCK; returns the previous non-blocking bit, or -1 on error.
int SetNoBlockMode(int fd, bool on);

// Connects with a time-out (5 s when 0 is given): 0 when connected, else -1. The socket's own
// error is checked once it turns writable, so a refused connection is a failure.
int ConnectTimeOut(
    int fd, const sockaddr* address, socklen_t length, int seconds, NetSignals signals);
// A connected TCP socket to the host (dotted IPv4 or a name, every address tried in turn), or -1.
int Connect(std::string_view host, int port, int seconds, NetSignals signals);

// Sends without blocking until everything is out or the socket would block: the bytes sent,
// or -1 on an error. Never raises SIGPIPE.
ssize_t SendAvailable(int fd, const uint8_t* data, size_t length);
// Sends every byte, waiting up to the given time for room whenever the socket would block:
// the bytes sent, -1 when none could be sent, 0 after an error.
int Send(
    int fd, const uint8_t* data, size_t length, int seconds, int milliseconds, NetSignals signals);
