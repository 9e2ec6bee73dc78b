/*
 * Gathers a connection's bytes in one buffer and cuts whole requests off its front; a caller
 * drains next() after each append(), or complete requests would sit until more bytes come.
 */
#include "quote-server/RequestCutter.h"

#include "Protocol/WireFormat.h"

using namespace WireFormat;

void RequestCutter::append(const uint8_t* data, size_t length)
{
    pending_.insert(pending_.end(), data, data + length);
}

std::optional<QuoteRequest> RequestCutter::next()
{
    if (pending_.size() < kHeaderSize)
        return std::nullopt;
    const size_t bodyLength = loadLE<uint16_t>(&pending_[kLengthOffset]);
    // With a declared body of 3, 9 pending bytes wait and 10 are enough.
    if (pending_.size() < kHeaderSize + bodyLength)
        return std::nullopt;
    QuoteRequest request;
    request.tag = pending_[0];
    request.type = loadLE<uint16_t>(&pending_[kTypeOffset]);
    request.attributes = loadLE<uint16_t>(&pending_[kAttributesOffset]);
    const auto bodyStart = pending_.begin() + kHeaderSize;
    request.body.assign(bodyStart, bodyStart + bodyLength);
    // Erased only after the body is copied, as erasing invalidates bodyStart. The next header then
    // starts at index 0.
    pending_.erase(pending_.begin(), bodyStart + bodyLength);
    return request;
}
