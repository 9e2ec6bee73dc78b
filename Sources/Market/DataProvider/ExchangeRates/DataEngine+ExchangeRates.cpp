// The renminbi exchange rates (2500): one table, each rate with its own decimal digits.
#include "Market/DataProvider/ExchangeRates/ExchangeRateFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/RMBRateItem.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

namespace {

constexpr std::size_t kNameField = 100;
// An empty name, the digits byte and the value.
constexpr std::size_t kSmallestRow = 2 + 1 + 4;

}  // namespace

// The renminbi exchange rates, with their date.
// The body is a single zero byte; the server wants no parameters.
void ExchangeRateFacet::requestRMBRate()
{
    DataEngine& e = EngineSteps::engine(*this);
    constexpr std::size_t kBodySize = 1;
    uint8_t packet[WireFormat::kHeaderSize + kBodySize] = {};
    DataEngine::setHeader(packet, MessageType::kRMBRate, kBodySize);
    e.builderTag(0, MessageType::kRMBRate);
    e.sendRequest(packet, int(sizeof packet));
}

const ExchangeRateState& ExchangeRateFacet::rmbRates() const
{
    return EngineSteps::engine(*this).exchangeRates_->state();
}

ExchangeRateFamily& ExchangeRateFamily::of(DataEngine& e)
{
    return *e.exchangeRates_;
}

bool ExchangeRateFamily::parseRMBRate(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int32_t date = reader.readI32();
    std::vector<std::shared_ptr<RMBRateItem>> rates(std::size_t(reader.readCount(kSmallestRow)));
    for (std::shared_ptr<RMBRateItem>& rate : rates) {
        rate = std::make_shared<RMBRateItem>();
        rate->name = reader.readText(kNameField);
        rate->bit = reader.readI8();
        rate->value = reader.readI32();
    }
    if (!reader.accept(MessageType::kRMBRate))
        return false;
    state_.rmbratedate = date;
    state_.rmbratelist = std::move(rates);
    return true;
}
