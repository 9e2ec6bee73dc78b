// The current security's static record (2939), the source of the width, digits and references
// every quote record formats with, and its futures-layout dynamic record (2940).
#include "Market/DataProvider/Quote/SecurityFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Util/Util.h"

namespace {

// Codes and names longer than their fields are refused, not cut.
constexpr std::size_t kTextField = 100;
// One level is two 32-bit values, price and num, so 4 + 4 = 8 bytes. Keep it in step with the
// level loop in parseSecurityDData.
constexpr std::size_t kLevelSize = 8;
// The futures flag byte that says settlement, open interest and its change are present.
constexpr uint8_t kFuturesFields = 1;

}  // namespace

// The current security: what the screens opened, its static and dynamic records, its quote
// and its minute trend.
const SecurityState& SecurityFacet::security() const
{
    return EngineSteps::engine(*this).security_->state();
}

// The pointer is borrowed from the state. The next accepted answer replaces the record, so ask
// again and do not keep it.
SecurityDynamic* SecurityFacet::dynamicOf(std::string_view code) const
{
    const SecurityState& held = security();
    return held.dynamicOwner.isOf(code) ? held.securitydynamiclist.get() : nullptr;
}

SecurityFamily& SecurityFamily::of(DataEngine& e)
{
    return *e.security_;
}

// Hands out the state's own counter, already set to zero, for the caller to write into. Calling it
// merely to read the count would lose it.
uint16_t& SecurityFamily::minutePointCountToFill()
{
    state_.minLineDspNum = 0;
    return state_.minLineDspNum;
}

// The static request also starts a new tag generation (see builderSpecTag).
void SecurityFacet::requestSecuritySData(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.sendCodeRequest(MessageType::kSecurityStatic, code, 100);
}

void SecurityFacet::requestSecurityDData(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    // Noted before the request goes out, because the answer names no security: the owner has to
    // know the code by the time the record arrives.
    e.security_->noteDynamicRequest(code);
    e.sendCodeRequest(MessageType::kSecurityDynamic, code, 256);
}

bool SecurityFamily::parseSecuritySData(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto record = std::make_shared<SecurityStatic>();
    // One buffer serves both texts, so the code is copied into the record before the name
    // overwrites it.
    char text[kTextField] = {};
    if (reader.readString(text))
        record->code = text;
    if (reader.readString(text))
        record->name = text;
    record->type = reader.readI8();
    record->median = reader.readI8();
    record->unit = reader.readI16();
    for (int32_t* field : {&record->lastclose, &record->stopprice, &record->stopfall,
             &record->yposition, &record->totalequity})
        *field = reader.readI32();
    if (!reader.accept(MessageType::kSecurityStatic))
        return false;
    // The market follows from the first two characters of the code. A shorter or empty code is no
    // error for substr, which then yields what there is.
    record->market = Util::converMarket(std::string_view(record->code).substr(0, 2));
    // Has to come before the move below, which leaves record null. Being after accept, it also
    // keeps codes of refused answers out of the history.
    engine_.addHistoryStock(record->code);
    state_.securitystaticlist = std::move(record);
    return true;
}

// Reads a layout whose length depends on its first byte, then a list of levels. The held record
// and its owner change only after the reader has accepted the whole answer.
bool SecurityFamily::parseSecurityDData(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto record = std::make_shared<SecurityDynamic>();
    const bool futures = reader.readU8() == kFuturesFields;
    for (int32_t* field :
        {&record->newprice, &record->openprice, &record->highprice, &record->lowprice,
            &record->volume, &record->total, &record->sell, &record->curvol, &record->avgprice})
        *field = reader.readI32();
    // These fields sit in the middle of the body, so the flag decides where the rest begins: ratio
    // starts at byte 1 + 9 * 4 + 3 * 4 = 49 with them and at 1 + 9 * 4 = 37 without. When absent,
    // they keep the record's defaults.
    if (futures) {
        for (int32_t* field : {&record->settlement, &record->position, &record->incstock})
            *field = reader.readI32();
    }
    record->ratio = reader.readI16();
    // The count must not be negative, since the cast to size_t below would turn -1 into a huge
    // size.
    record->num = reader.readCount(kLevelSize);
    record->buysellitems.resize(size_t(record->num));
    for (SecurityDynamicItem& level : record->buysellitems) {
        level.price = reader.readI32();
        level.num = reader.readI32();
    }
    if (!reader.accept(MessageType::kSecurityDynamic))
        return false;
    state_.securitydynamiclist = std::move(record);
    // Credits the stored record to the code noted by requestSecurityDData. Record and owner have
    // to change together, because dynamicOf checks the owner and then returns whatever record is
    // held.
    state_.dynamicOwner.settle();
    return true;
}

// The current security as securitystaticlist describes it, with the values a record is
// formatted with while none is held.
int SecurityFacet::getSecurityType() const
{
    const DataEngine& e = EngineSteps::engine(*this);
    return e.security_->state().securitystaticlist ? e.security_->state().securitystaticlist->type
                                                   : 1;
}

int SecurityFacet::getSecurityBit() const
{
    const DataEngine& e = EngineSteps::engine(*this);
    return e.security_->state().securitystaticlist ? e.security_->state().securitystaticlist->median
                                                   : 2;
}

PriceFormat SecurityFacet::getSecurityPriceFormat() const
{
    const DataEngine& e = EngineSteps::engine(*this);
    // Built on the two accessors above, so their fallbacks apply here too: with no static record
    // it is the width for type 1 with 2 digits.
    return {Util::GetLenCount(e.getSecurityType()), e.getSecurityBit()};
}

int SecurityFacet::getSecurityVolUnit() const
{
    const DataEngine& e = EngineSteps::engine(*this);
    return e.security_->state().securitystaticlist ? e.security_->state().securitystaticlist->unit
                                                   : 100;
}

int SecurityFacet::getSecurityLastClose() const
{
    const DataEngine& e = EngineSteps::engine(*this);
    // A result of 0 can mean no record or a record that holds 0; only securitystaticlist tells
    // them apart.
    return e.security_->state().securitystaticlist
        ? e.security_->state().securitystaticlist->lastclose
        : 0;
}

int SecurityFacet::getSecurityYPosition() const
{
    const DataEngine& e = EngineSteps::engine(*this);
    return e.security_->state().securitystaticlist
        ? e.security_->state().securitystaticlist->yposition
        : 0;
}

int SecurityFacet::getSecurityYSettlement() const
{
    const DataEngine& e = EngineSteps::engine(*this);
    // The value comes from totalequity, the last of the five 32-bit values parseSecuritySData
    // reads, whatever the field's name suggests.
    return e.security_->state().securitystaticlist
        ? e.security_->state().securitystaticlist->totalequity
        : 0;
}
