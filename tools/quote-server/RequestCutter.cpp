#include "quote-server/RequestCutter.h"

namespace {

uint16_t readU16(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}

} // namespace

void RequestCutter::append(const uint8_t* data, size_t length)
{
    pending_.insert(pending_.end(), data, data + length);
}

std::optional<QuoteRequest> RequestCutter::next()
{
    if (pending_.size() < kHeaderSize)
        return std::nullopt;
    const size_t bodyLength = readU16(&pending_[5]);
    if (pending_.size() < kHeaderSize + bodyLength)
        return std::nullopt;
    QuoteRequest request;
    request.tag = pending_[0];
    request.type = readU16(&pending_[1]);
    request.attributes = readU16(&pending_[3]);
    const auto bodyStart = pending_.begin() + kHeaderSize;
    request.body.assign(bodyStart, bodyStart + bodyLength);
    pending_.erase(pending_.begin(), bodyStart + bodyLength);
    return request;
}
