// Index analysis of one market: the index points each stock contributed today (2929) and the
// latest large trades of the market's stocks (2932). Both requests name the market by the two
// letters of the index code's prefix.
#include "Market/DataProvider/Lists/IndexAnalysisFacet.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/IndexBigItem.h"
#include "Market/DataProvider/IndexGXItem.h"
#include "Market/DataProvider/Lists/IndexAnalysisFamily.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

#include <algorithm>

namespace {

constexpr std::size_t kPrefixLength = 2;
// The smallest rows: two empty texts and the numbers.
constexpr std::size_t kContributionRowSize = 2 + 2 + 4 + 2;
constexpr std::size_t kLargeOrderRowSize = 2 + 2 + 1 + 2 + 4;

}  // namespace

// Index contribution and index large orders of the market of an index code.
// The body is the market's two letters, the sort flag and the window. The whole code is kept,
// with the window, for the list to read back when the rows arrive; a code too long to keep is
// not asked for.
void IndexAnalysisFacet::requestIndexGX(std::string_view code, char type, int16_t pos, int16_t len)
{
    DataEngine& e = EngineSteps::engine(*this);
    if (!setFixedText(e.indexAnalysis_->state_.indexmarkettypel, code)) {
        hylog("index contribution: code of %zu bytes refused", code.size());
        return;
    }
    ListPaging& paging = e.quoteLists_->state_.list;
    paging.bDirect = type;
    paging.wPos = pos;
    paging.wNum = len;
    constexpr std::size_t kBodyLength = 7;
    uint8_t packet[WireFormat::kHeaderSize + kBodyLength] = {};
    uint8_t* body = packet + WireFormat::kHeaderSize;
    std::copy_n(code.begin(), std::min(code.size(), kPrefixLength), body);
    body[2] = uint8_t(type);
    WireFormat::storeLE<uint16_t>(body + 3, uint16_t(pos));
    WireFormat::storeLE<uint16_t>(body + 5, uint16_t(len));
    DataEngine::setHeader(packet, MessageType::kIndexContribution, kBodyLength);
    e.builderTag(0, MessageType::kIndexContribution);
    e.sendRequest(packet, int(sizeof packet));
}

bool IndexAnalysisFamily::parseIndexGX(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int16_t count = reader.readCount(kContributionRowSize);
    std::vector<std::shared_ptr<IndexGXItem>> rows;
    for (int i = 0; i < count && reader.ok(); ++i) {
        auto row = std::make_shared<IndexGXItem>();
        row->code = reader.readString();
        row->name = reader.readString();
        row->bit = reader.readI32();
        row->value = reader.readI16();
        rows.push_back(std::move(row));
    }
    if (!reader.accept(MessageType::kIndexContribution))
        return false;
    state_.indexgxlist = std::move(rows);
    return true;
}

void IndexAnalysisFacet::requestIndexBigInfo(std::string_view code, int32_t pos, int32_t len)
{
    uint8_t window[4] = {};
    WireFormat::storeLE<uint16_t>(window, uint16_t(pos));
    WireFormat::storeLE<uint16_t>(window + 2, uint16_t(len));
    EngineSteps::engine(*this).sendLevel2Request(
        MessageType::kIndexBigInfo, code.substr(0, kPrefixLength), window, 0);
}

const IndexAnalysisState& IndexAnalysisFacet::indexAnalysis() const
{
    return EngineSteps::engine(*this).indexAnalysis_->state();
}

// The large-order list was left: its trades are forgotten.
void IndexAnalysisFacet::forgetIndexLargeOrders()
{
    EngineSteps::engine(*this).indexAnalysis_->state_.indexbiglist.clear();
}

IndexAnalysisFamily& IndexAnalysisFamily::of(DataEngine& e)
{
    return *e.indexAnalysis_;
}

bool IndexAnalysisFamily::parseIndexBigInfo(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    reader.readI16();  // not used
    const int16_t count = reader.readCount(kLargeOrderRowSize);
    std::vector<std::shared_ptr<IndexBigItem>> rows;
    for (int i = 0; i < count && reader.ok(); ++i) {
        auto row = std::make_shared<IndexBigItem>();
        row->code = reader.readString();
        row->name = reader.readString();
        row->type = reader.readI8();
        row->time = reader.readI16();
        row->vol = reader.readI32();
        rows.push_back(std::move(row));
    }
    if (!reader.accept(MessageType::kIndexBigInfo))
        return false;
    std::reverse(rows.begin(), rows.end());
    state_.indexbiglist = std::move(rows);
    return true;
}
