/*
 * A plain blocking TCP client for tests that talk to a server on the same machine. Every read goes
 * through readSome, which separates data, an ended connection and silence, and the other readers
 * build their answers on those three results. Connect before sending or reading.
 */
#include "support/RawSocketClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Never negative, because poll takes a negative timeout as a wait without end. Part milliseconds
// are cut off, so 0.9 ms left gives 0.
int millisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

}  // namespace

RawSocketClient::~RawSocketClient()
{
    if (fd_ >= 0)
        close(fd_);
}

bool RawSocketClient::connectTo(uint16_t port)
{
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect leaves the descriptor in fd_ for the destructor to close.
    return fd_ >= 0 &&
        connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool RawSocketClient::send(const std::vector<uint8_t>& bytes)
{
    return send(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// MSG_NOSIGNAL turns a write to a closed connection into a false result instead of a SIGPIPE that
// would end the test program.
bool RawSocketClient::send(std::string_view text)
{
    // Loopback test traffic is small: one blocking send takes it whole.
    return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
}

std::vector<uint8_t> RawSocketClient::receive(size_t count, int timeoutMs)
{
    // One deadline covers all the reads, so a slow trickle of bytes cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<uint8_t> bytes(count);
    size_t received = 0;
    while (received < count) {
        const int read =
            readSome(bytes.data() + received, count - received, millisecondsLeft(deadline));
        if (read <= 0)
            break;
        received += size_t(read);
    }
    // Cuts off the unfilled tail: if 10 bytes are wanted and the peer closes after 4, the caller
    // gets 4.
    bytes.resize(received);
    return bytes;
}

// The text includes the marker when it came; after a timeout or a close it is whatever arrived
// before.
std::string RawSocketClient::receiveUntil(std::string_view marker, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    uint8_t byte = 0;
    // One byte at a time, so that nothing after the marker is taken from the stream.
    while (text.find(marker) == std::string::npos &&
        readSome(&byte, 1, millisecondsLeft(deadline)) > 0)
        text.push_back(char(byte));
    return text;
}

// A waiting byte gives false and is used up.
bool RawSocketClient::closedByPeer(int timeoutMs)
{
    uint8_t byte = 0;
    return readSome(&byte, 1, timeoutMs) == 0;
}

bool RawSocketClient::staysQuiet(int timeoutMs)
{
    uint8_t byte = 0;
    return readSome(&byte, 1, timeoutMs) < 0;
}

std::vector<uint8_t> RawSocketClient::request(
    uint8_t tag, uint16_t type, uint16_t attributes, const std::vector<uint8_t>& body)
{
    const uint16_t length = uint16_t(body.size());
    std::vector<uint8_t> bytes;
    bytes.reserve(7 + body.size());
    bytes.push_back(tag);
    // Each field goes low byte first: 0x1234 becomes 0x34, 0x12. With the tag they make the 7
    // header bytes, and the 16-bit length limits a body to 65535 bytes.
    for (const uint16_t field : {type, attributes, length}) {
        bytes.push_back(uint8_t(field));
        bytes.push_back(uint8_t(field >> 8));
    }
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

int RawSocketClient::readSome(uint8_t* buffer, size_t size, int timeoutMs)
{
    pollfd entry{fd_, POLLIN, 0};
    if (poll(&entry, 1, timeoutMs) <= 0)
        return -1;
    const ssize_t count = recv(fd_, buffer, size, 0);
    // A recv error, such as a reset, counts as an ended connection; -1 is kept for a poll that
    // timed out or failed.
    return count < 0 ? 0 : int(count);
}
