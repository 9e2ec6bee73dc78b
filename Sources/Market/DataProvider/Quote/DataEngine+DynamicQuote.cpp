// The dynamic quote of the current security (2203): one snapshot, replaced by every answer.
#include "Market/DataProvider/Quote/SecurityFacet.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

// Request builders the named requests share. Sends a request of kind 0 whose body is the
// security code alone, in a body of `room` bytes; a code that does not fit is refused.
void DataEngine::sendCodeRequest(uint16_t type, std::string_view code, std::size_t room)
{
    std::vector<uint8_t> packet(WireFormat::kHeaderSize + room);
    const int written = writeString(code, std::span(packet).subspan(WireFormat::kHeaderSize));
    if (written < 0) {
        hylog("request %u: code of %zu bytes refused", unsigned(type), code.size());
        return;
    }
    setHeader(packet.data(), type, uint16_t(written));
    builderTag(0, type);
    sendRequest(packet.data(), int(WireFormat::kHeaderSize) + written);
}

void SecurityFacet::requestDynamic(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.sendCodeRequest(MessageType::kDynamic, code, 256);
}

// Sixteen values; anything after them is ignored.
bool SecurityFamily::parseDynamic(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto quote = std::make_shared<Stkdynamic>();
    for (int32_t* field : {&quote->newprice, &quote->vol, &quote->amount, &quote->high, &quote->low,
             &quote->open, &quote->lastclose, &quote->gb, &quote->wb, &quote->lb, &quote->shindex,
             &quote->shindexlast, &quote->szindex, &quote->szindexlast, &quote->innervol,
             &quote->xs})
        *field = reader.readI32();
    if (!reader.accept(MessageType::kDynamic))
        return false;
    state_.stk_dynamic = std::move(quote);
    return true;
}
