/*
 * Builds a request in a buffer sized once, then hands it to the engine. The first field that does
 * not fit clears fits_, after which later fields are ignored and send refuses the packet. The
 * header is written last, when the body length is known.
 */
#include "Market/DataProvider/RequestPacket.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/DataEngine.h"
#include "Protocol/WireFormat.h"

#include <span>

RequestPacket::RequestPacket(uint16_t type, std::size_t room)
    : type_(type)
    , bytes_(WireFormat::kHeaderSize + room)
    , end_(WireFormat::kHeaderSize)
{
}

RequestPacket& RequestPacket::text(std::string_view value)
{
    if (!fits_)
        return *this;
    const int written = DataEngine::writeString(value, std::span(bytes_).subspan(end_));
    if (written < 0)
        fits_ = false;
    else
        end_ += std::size_t(written);
    return *this;
}

RequestPacket& RequestPacket::put(uint64_t value, std::size_t width)
{
    if (!fits_ || bytes_.size() - end_ < width) {
        fits_ = false;
        return *this;
    }
    // The low byte goes first: 0x1234 in two bytes is stored as 34 12.
    for (std::size_t i = 0; i < width; ++i)
        bytes_[end_++] = uint8_t(value >> (8 * i));
    return *this;
}

bool RequestPacket::send(DataEngine& engine, int kind)
{
    if (!fits_) {
        hylog("request %u not sent: its fields do not fit %zu bytes", unsigned(type_),
            bytes_.size() - WireFormat::kHeaderSize);
        return false;
    }
    DataEngine::setHeader(bytes_.data(), type_, uint16_t(end_ - WireFormat::kHeaderSize));
    // The tag has to be set before sendRequest, which is given only the bytes and their length.
    if (kind != kCurrentKind)
        engine.builderTag(kind, type_);
    engine.sendRequest(bytes_.data(), int(end_));
    return true;
}
