#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "quote-server/QuoteRequest.h"

// One scripted step of the quote server's answer to a request: bytes to send (whole, or in two
// writes a short pause apart) or closing the connection. A handler that returns no steps leaves
// the request unanswered.
class QuoteReply {
public:
    // Answer header: 7 bytes with a 16-bit body length, or 9 bytes with a 32-bit one (attribute
    // bit 0x08).
    enum class Header { Short, Long };

    // An answer to the request: its tag byte and type, the body as given.
    static QuoteReply answer(const QuoteRequest& request, const std::vector<uint8_t>& body,
        Header header = Header::Short);
    // The same with attribute bit 0x02. The body must already be in the compressed form; tests
    // build it with the bit-stream encoder (BitStreamEncoder.h) and pass it here unchanged.
    static QuoteReply compressedAnswer(const QuoteRequest& request,
        const std::vector<uint8_t>& encodedBody, Header header = Header::Short);
    // Any packet, for stale tags or odd attributes; the header size follows attribute bit 0x08.
    // A body too long for a 7-byte header is logged and nothing is sent.
    static QuoteReply packet(
        uint8_t tag, uint16_t type, uint16_t attributes, const std::vector<uint8_t>& body);
    // Bytes as they are, for truncated or garbled answers.
    static QuoteReply raw(std::vector<uint8_t> bytes);
    static QuoteReply closeConnection();

    // The same bytes in two writes: the first `firstLength` bytes (by default half of them), then
    // the rest after a short pause, so the client receives them in separate reads.
    QuoteReply inTwoHalves(size_t firstLength) const;
    QuoteReply inTwoHalves() const { return inTwoHalves(bytes_.size() / 2); }
    // The same answer with a header that declares `bodyLength` body bytes (a 9-byte header when
    // that does not fit 16 bits) while the body stays as it is: a garbled length.
    QuoteReply misstatingItsLength(uint32_t bodyLength) const;
    // The same answer with a header that names `type`: a garbled type.
    QuoteReply misstatingItsType(uint16_t type) const;

    bool closesConnection() const { return close_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // Where the second write begins; 0 sends the bytes in one write.
    size_t splitOffset() const { return split_; }

private:
    std::vector<uint8_t> bytes_;
    size_t split_ = 0;
    bool close_ = false;
};
