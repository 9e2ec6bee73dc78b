// The pages of the fund the user chose, each asked for by its code: static data (2310), net
// value by date (2311), holdings (2312), share changes (2313), holder structure (2314), the
// overview (2315), the news titles (2320) and one news text (2321). Every answer replaces what
// the engine held for its page.
#include "Market/DataProvider/Funds/FundFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Funds/FundFamily.h"
#include "Market/DataProvider/OpenFundHoldItem.h"
#include "Market/DataProvider/OpenFundNewsItem.h"
#include "Market/DataProvider/OpenFundSharesItem.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/OpenFundStructItem.h"
#include "Market/DataProvider/OpenFundTrendItem.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"
#include "Util/Util.h"

namespace {

constexpr std::size_t kRequestRoom = 100;
// Codes, names and titles are cut to fields of this size, the overview to its own.
constexpr std::size_t kTextField = 100;
constexpr std::size_t kDetailField = 5128;
// Room for any wire string: a news text is never cut.
constexpr std::size_t kWholeText = 1 << 15;

template <typename Item, std::size_t N> using Values = int32_t Item::*const[N];

constexpr Values<OpenFundTrendItem, 3> kTrendValues = {
    &OpenFundTrendItem::date, &OpenFundTrendItem::value, &OpenFundTrendItem::lastvalue};
constexpr Values<OpenFundSharesItem, 4> kSharesValues = {&OpenFundSharesItem::date,
    &OpenFundSharesItem::numstock, &OpenFundSharesItem::fundper, &OpenFundSharesItem::fundstock};
constexpr Values<OpenFundStructItem, 5> kStructValues = {&OpenFundStructItem::date,
    &OpenFundStructItem::numstock, &OpenFundStructItem::fundper, &OpenFundStructItem::fundstock,
    &OpenFundStructItem::prvitestock};

// A count of rows of at least smallestRow bytes, each read by readRow; the rows replace what
// the engine held only when the whole answer reads.
template <typename Item, typename ReadRow>
bool replaceRows(const uint8_t* data, int length, uint16_t type, std::size_t smallestRow,
    ReadRow readRow, std::vector<std::shared_ptr<Item>>& held)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::vector<std::shared_ptr<Item>> rows(std::size_t(reader.readCount(smallestRow)));
    for (std::shared_ptr<Item>& row : rows) {
        row = std::make_shared<Item>();
        readRow(reader, *row);
    }
    if (!reader.accept(type))
        return false;
    held = std::move(rows);
    return true;
}

// Rows of 32-bit values only, in wire order.
template <typename Item, std::size_t N>
bool replaceValueRows(const uint8_t* data, int length, uint16_t type, const Values<Item, N>& values,
    std::vector<std::shared_ptr<Item>>& held)
{
    const auto readRow = [&values](WireReader& reader, Item& row) {
        for (int32_t Item::*value : values)
            row.*value = reader.readI32();
    };
    return replaceRows(data, length, type, 4 * N, readRow, held);
}

// A fund's or a holding's code, the market its prefix names, and its name.
template <typename Record> void readCodeAndName(WireReader& reader, Record& record)
{
    record.code = reader.readText(kTextField);
    record.market = Util::converMarket(std::string_view(record.code).substr(0, 2));
    record.name = reader.readText(kTextField);
}

// An accepted answer is of the fund its request named.
bool settled(RecordOwner& owner, bool accepted)
{
    if (accepted)
        owner.settle();
    return accepted;
}

}  // namespace

// Each asked for by the fund's code (at most 98 bytes). The answers of the chart and the pages
// carry no code the request's can be matched with: their request notes whose they will be.
void FundFacet::requestOpenFundInfo(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.funds_->state_.infoOwner.ask(code);
    e.sendCodeRequest(MessageType::kOpenFundInfo, code, kRequestRoom);
}

void FundFacet::requestOpenFundTrend(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.funds_->state_.trendOwner.ask(code);
    e.sendCodeRequest(MessageType::kOpenFundTrend, code, kRequestRoom);
}

void FundFacet::requestOpenFundHolderStock(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.funds_->state_.holdOwner.ask(code);
    e.sendCodeRequest(MessageType::kOpenFundHolding, code, kRequestRoom);
}

void FundFacet::requestOpenFundShares(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.funds_->state_.sharesOwner.ask(code);
    e.sendCodeRequest(MessageType::kOpenFundShares, code, kRequestRoom);
}

void FundFacet::requestOpenFundStruct(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.funds_->state_.structOwner.ask(code);
    e.sendCodeRequest(MessageType::kOpenFundStruct, code, kRequestRoom);
}

void FundFacet::requestOpenFundDetail(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.funds_->state_.detailOwner.ask(code);
    e.sendCodeRequest(MessageType::kOpenFundDetail, code, kRequestRoom);
}

void FundFacet::requestOpenNewsList(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.funds_->state_.newsOwner.ask(code);
    e.sendCodeRequest(MessageType::kOpenFundNewsList, code, kRequestRoom);
}

void FundFacet::requestOpenNewsCentent(int32_t newsId)
{
    DataEngine& e = EngineSteps::engine(*this);
    constexpr std::size_t kBodySize = 4;
    uint8_t packet[WireFormat::kHeaderSize + kBodySize] = {};
    WireFormat::storeLE<uint32_t>(packet + WireFormat::kHeaderSize, uint32_t(newsId));
    DataEngine::setHeader(packet, MessageType::kOpenFundNewsText, kBodySize);
    e.builderTag(0, MessageType::kOpenFundNewsText);
    e.sendRequest(packet, int(sizeof packet));
}

const FundState& FundFacet::funds() const
{
    return EngineSteps::engine(*this).funds_->state();
}

// Whether the page's record is held and is the fund's: a page of another fund is asked for
// again, never shown.
bool FundFacet::holdsFundPageOf(FundPage page, std::string_view code) const
{
    const FundState& funds = this->funds();
    switch (page) {
    case FundPage::Overview: return !funds.openfunddetail.empty() && funds.detailOwner.isOf(code);
    case FundPage::Holdings: return !funds.openfundholdlist.empty() && funds.holdOwner.isOf(code);
    case FundPage::Shares: return !funds.openfundshareslist.empty() && funds.sharesOwner.isOf(code);
    case FundPage::Structure:
        return !funds.openfundstructlist.empty() && funds.structOwner.isOf(code);
    case FundPage::News: return !funds.openfundnewslist.empty() && funds.newsOwner.isOf(code);
    }
    return false;
}

bool FundFacet::holdsFundChartOf(std::string_view code) const
{
    const FundState& funds = this->funds();
    return funds.openfund_static && !funds.openfundtrendlist.empty() &&
        funds.infoOwner.isOf(code) && funds.trendOwner.isOf(code);
}

// The user opened the fund of a row of the open-fund list; the chart's walk steps from there.
void FundFacet::openFundOfRow(int32_t row, std::string code, std::string name)
{
    FundState& funds = EngineSteps::engine(*this).funds_->state_;
    funds.stockfunc_curIndex = row;
    funds.openfund_code = std::move(code);
    funds.openfund_name = std::move(name);
}

// A fund's screen was left: its chart (the fund's record and value trend), its holdings,
// shares, holder structure and overview, its overview alone, or its news list are forgotten.
void FundFacet::forgetFundChart()
{
    FundState& funds = EngineSteps::engine(*this).funds_->state_;
    funds.openfund_static.reset();
    funds.openfundtrendlist.clear();
}

void FundFacet::forgetFundPages()
{
    FundState& funds = EngineSteps::engine(*this).funds_->state_;
    funds.openfundholdlist.clear();
    funds.openfundshareslist.clear();
    funds.openfundstructlist.clear();
    funds.openfunddetail.clear();
}

void FundFacet::forgetFundOverview()
{
    EngineSteps::engine(*this).funds_->state_.openfunddetail.clear();
}

void FundFacet::forgetFundNews()
{
    EngineSteps::engine(*this).funds_->state_.openfundnewslist.clear();
}

FundFamily& FundFamily::of(DataEngine& e)
{
    return *e.funds_;
}

bool FundFamily::parseOpenFundInfo(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    auto fund = std::make_shared<OpenFundStatic>();
    readCodeAndName(reader, *fund);
    fund->type = reader.readI8();
    fund->bit = reader.readI8();
    if (!reader.accept(MessageType::kOpenFundInfo))
        return false;
    state_.openfund_static = std::move(fund);
    state_.infoOwner.settle();
    return true;
}

bool FundFamily::parseOpenFundTrend(const uint8_t* data, int length)
{
    return settled(state_.trendOwner,
        replaceValueRows(
            data, length, MessageType::kOpenFundTrend, kTrendValues, state_.openfundtrendlist));
}

bool FundFamily::parseOpenFundHolderStock(const uint8_t* data, int length)
{
    constexpr std::size_t kSmallestRow = 2 + 2 + 4 * 4;
    const auto readRow = [](WireReader& reader, OpenFundHoldItem& row) {
        readCodeAndName(reader, row);
        for (int32_t* value : {&row.prestock, &row.nowStock, &row.fundper, &row.fundstock})
            *value = reader.readI32();
    };
    return settled(state_.holdOwner,
        replaceRows(data, length, MessageType::kOpenFundHolding, kSmallestRow, readRow,
            state_.openfundholdlist));
}

bool FundFamily::parseOpenFundShares(const uint8_t* data, int length)
{
    return settled(state_.sharesOwner,
        replaceValueRows(
            data, length, MessageType::kOpenFundShares, kSharesValues, state_.openfundshareslist));
}

bool FundFamily::parseOpenFundStruct(const uint8_t* data, int length)
{
    return settled(state_.structOwner,
        replaceValueRows(
            data, length, MessageType::kOpenFundStruct, kStructValues, state_.openfundstructlist));
}

bool FundFamily::parseOpenFundDetail(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::string detail = reader.readText(kDetailField);
    if (!reader.accept(MessageType::kOpenFundDetail))
        return false;
    state_.openfunddetail = std::move(detail);
    state_.detailOwner.settle();
    return true;
}

bool FundFamily::parseOpenNewsList(const uint8_t* data, int length)
{
    constexpr std::size_t kSmallestRow = 4 + 2;
    const auto readRow = [](WireReader& reader, OpenFundNewsItem& row) {
        row.newsid = reader.readI32();
        row.title = reader.readText(kTextField);
    };
    return settled(state_.newsOwner,
        replaceRows(data, length, MessageType::kOpenFundNewsList, kSmallestRow, readRow,
            state_.openfundnewslist));
}

// The text is the page the user reads, so it is kept whole; only the title has a field.
bool FundFamily::parseOpenNewsCentent(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::string title = reader.readText(kTextField);
    std::string content = reader.readText(kWholeText);
    if (!reader.accept(MessageType::kOpenFundNewsText))
        return false;
    state_.news_title = std::move(title);
    state_.news_content = std::move(content);
    return true;
}
