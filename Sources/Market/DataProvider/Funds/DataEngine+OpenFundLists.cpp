// The paged open-fund (2300) and money-fund (2301) lists: each answer replaces the page held and
// carries the number of rows the server holds, which the fund list pages by.
#include "Market/DataProvider/Funds/FundFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Funds/FundFamily.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"
#include "Util/Util.h"

namespace {

constexpr std::size_t kTextField = 100;

// Records the page asked for, then sends type id, direction, first row and row count in six
// bytes. The page held stays until the answer replaces it.
void requestPage(DataEngine& engine, uint16_t type, ListPaging& kept, int typeId, int direction,
    int pos, int num)
{
    kept.wRow = 0;
    kept.wTypeid = typeId;
    kept.bDirect = int8_t(direction);
    kept.wPos = pos;
    kept.wNum = num;
    constexpr std::size_t kBodySize = 6;
    uint8_t packet[WireFormat::kHeaderSize + kBodySize] = {};
    uint8_t* body = packet + WireFormat::kHeaderSize;
    body[0] = uint8_t(typeId);
    body[1] = uint8_t(direction);
    WireFormat::storeLE<uint16_t>(body + 2, uint16_t(pos));
    WireFormat::storeLE<uint16_t>(body + 4, uint16_t(num));
    DataEngine::setHeader(packet, type, kBodySize);
    engine.builderTag(0, type);
    engine.sendRequest(packet, int(sizeof packet));
}

// A negative count is how a page without rows may come; its total still follows. A count of
// more rows than the bytes left can hold is refused.
int16_t rowCount(WireReader& reader, std::size_t rowSize)
{
    WireReader ahead = reader;
    if (reader.remaining() >= 2 && ahead.readI16() < 0) {
        reader = ahead;
        return 0;
    }
    return reader.readCount(rowSize);
}

template <typename Row, std::size_t N> using Values = int32_t Row::*const[N];

constexpr Values<OpenFundList_Stock, 4> kOpenFundValues = {&OpenFundList_Stock::value,
    &OpenFundList_Stock::lastvalue, &OpenFundList_Stock::numvalue, &OpenFundList_Stock::date};
constexpr Values<OpenFundList_Memory, 5> kMoneyFundValues = {&OpenFundList_Memory::value,
    &OpenFundList_Memory::lastvalue, &OpenFundList_Memory::numvalue, &OpenFundList_Memory::vvalue,
    &OpenFundList_Memory::date};

// Rows of code, name, digits and the values in wire order, then the server's row total.
template <typename Row, std::size_t N>
bool readPage(const uint8_t* data, int length, uint16_t type, const Values<Row, N>& values,
    std::vector<std::shared_ptr<Row>>& held, int32_t& heldTotal)
{
    constexpr std::size_t kSmallestRow = 2 + 2 + 1 + 4 * N;
    WireReader reader(WireReader::bodyOf(data, length));
    std::vector<std::shared_ptr<Row>> rows(std::size_t(rowCount(reader, kSmallestRow)));
    for (std::shared_ptr<Row>& row : rows) {
        row = std::make_shared<Row>();
        row->code = reader.readText(kTextField);
        row->market = Util::converMarket(std::string_view(row->code).substr(0, 2));
        row->name = reader.readText(kTextField);
        row->bit = reader.readI8();
        for (int32_t Row::*value : values)
            (*row).*value = reader.readI32();
    }
    const int16_t total = reader.readI16();
    if (!reader.accept(type))
        return false;
    held = std::move(rows);
    heldTotal = total;
    return true;
}

}  // namespace

// One page of the open-fund or money-fund list; its parameters are kept for the list's
// paging (stockfund and moneyfund).
void FundFacet::requestOpenFundList(int typeId, int direction, int pos, int num)
{
    DataEngine& e = EngineSteps::engine(*this);
    requestPage(
        e, MessageType::kOpenFundList, e.funds_->state_.stockfund, typeId, direction, pos, num);
}

void FundFacet::requestOpenFundMoneyList(int typeId, int direction, int pos, int num)
{
    DataEngine& e = EngineSteps::engine(*this);
    requestPage(
        e, MessageType::kMoneyFundList, e.funds_->state_.moneyfund, typeId, direction, pos, num);
}

// The fund lists were left: their rows are forgotten.
void FundFacet::forgetOpenFunds()
{
    EngineSteps::engine(*this).funds_->state_.openfundstocklist.clear();
}

void FundFacet::forgetMoneyFunds()
{
    EngineSteps::engine(*this).funds_->state_.openfundmoneylist.clear();
}

bool FundFamily::parseOpenFundList(const uint8_t* data, int length)
{
    return readPage(data, length, MessageType::kOpenFundList, kOpenFundValues,
        state_.openfundstocklist, state_.stockfund.total);
}

bool FundFamily::parseOpenFundMoneyList(const uint8_t* data, int length)
{
    return readPage(data, length, MessageType::kMoneyFundList, kMoneyFundValues,
        state_.openfundmoneylist, state_.moneyfund.total);
}
