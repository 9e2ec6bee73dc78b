// Two companions of other screens: the important indexes (2964), whose figures the list of
// important indexes shows beside its quote rows, and the up/down count series of the Shanghai
// and Shenzhen indexes (2965), one value per minute drawn under the index minute chart.
#include "Market/DataProvider/Minute/ImportantIndexFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Minute/ImportantIndexFamily.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/ImportantaIndexListItem.h"
#include "Market/DataProvider/WireReader.h"
#include "Market/DataProvider/ZDJSItem.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"

#include <algorithm>

namespace {

constexpr std::size_t kCodeField = 256;
constexpr std::size_t kRequestRoom = 256;

// A count of 0 or below brings no rows; the rows themselves are read only while the body holds
// them.
int16_t rowCount(WireReader& reader)
{
    return std::max<int16_t>(reader.readI16(), 0);
}

ImportantaIndexListItem readImportantIndex(WireReader& reader)
{
    ImportantaIndexListItem row;
    row.code = reader.readText(kCodeField);
    row.nSampleStkNum = reader.readI16();
    row.closePrice = reader.readI32();
    row.samplePrice = reader.readI32();
    row.amount = reader.readI32();
    row.average = reader.readI32();
    row.totalAmount = reader.readI32();
    row.percent = reader.readI32();
    row.PERadio = reader.readI32();
    row.sort = reader.readI16();
    return row;
}

}  // namespace

const ImportantIndexState& ImportantIndexFacet::importantIndexes() const
{
    return EngineSteps::engine(*this).importantIndexes_->state();
}

ImportantIndexFamily& ImportantIndexFamily::of(DataEngine& e)
{
    return *e.importantIndexes_;
}

// The important indexes from a position (importantIndexList, iptIndexlistCount), and the
// up/down count series of an index (adjsItemList): wPos 0 asks for the whole series, any
// other value (the number of minute points held) for the values from there on.
void ImportantIndexFacet::requestImportantIndex(uint16_t pos, uint16_t num)
{
    DataEngine& e = EngineSteps::engine(*this);
    constexpr std::size_t kBodyLength = 4;
    uint8_t packet[WireFormat::kHeaderSize + kBodyLength] = {};
    WireFormat::storeLE<uint16_t>(packet + WireFormat::kHeaderSize, pos);
    WireFormat::storeLE<uint16_t>(packet + WireFormat::kHeaderSize + 2, num);
    DataEngine::setHeader(packet, MessageType::kImportantIndex, kBodyLength);
    e.builderTag(0, MessageType::kImportantIndex);
    e.sendRequest(packet, int(sizeof packet));
}

bool ImportantIndexFamily::parseImportantIndex(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int16_t total = reader.readI16();
    const int16_t count = rowCount(reader);
    std::vector<std::shared_ptr<ImportantaIndexListItem>> rows;
    for (int i = 0; i < count && reader.ok(); ++i)
        rows.push_back(std::make_shared<ImportantaIndexListItem>(readImportantIndex(reader)));
    if (!reader.accept(MessageType::kImportantIndex))
        return false;
    state_.iptIndexlistCount = total;
    state_.importantIndexList = std::move(rows);
    return true;
}

// A position of 0 asks for the whole series; any other for the values from there on, only while
// the series held is the index's, else the index's whole series.
void ImportantIndexFacet::requestZDJSData(std::string_view code, int16_t wPos)
{
    DataEngine& e = EngineSteps::engine(*this);
    if (!e.importantIndexes().upDownOwner.isOf(code))
        wPos = 0;
    uint8_t packet[WireFormat::kHeaderSize + kRequestRoom] = {};
    const std::span<uint8_t> body(packet + WireFormat::kHeaderSize, kRequestRoom);
    const int written = DataEngine::writeString(code, body.first(kRequestRoom - sizeof wPos));
    if (written < 0) {
        hylog("up/down count request: code of %zu bytes refused", code.size());
        return;
    }
    WireFormat::storeLE<uint16_t>(&body[std::size_t(written)], uint16_t(wPos));
    const int bodyLength = written + int(sizeof wPos);
    DataEngine::setHeader(packet, MessageType::kUpDownCounts, uint16_t(bodyLength));
    e.importantIndexes_->noteUpDownRequest(code);
    e.builderTag(wPos != 0 ? 1 : 0, MessageType::kUpDownCounts);
    e.sendRequest(packet, int(WireFormat::kHeaderSize) + bodyLength);
}

// The incremental request names the number of minute points held, and the server answers as it
// does for the minute trend: the value of the last minute held again, then the new ones. So the
// first value rewrites the last one held and the others are appended, which keeps one value per
// minute and reads every value sent. Without a held series the answer starts a new one.
bool ImportantIndexFamily::parseZDJSData(const uint8_t* data, int length, bool isMarge)
{
    if (isMarge && state_.adjsItemList && !state_.upDownOwner.answerAddsToHeld()) {
        hylog("answer %d dropped: the up/down series held is of another index",
            MessageType::kUpDownCounts);
        return false;
    }
    WireReader reader(WireReader::bodyOf(data, length));
    const int16_t count = rowCount(reader);
    const std::span<const uint8_t> bytes = reader.readBytes(std::size_t(count));
    if (!reader.accept(MessageType::kUpDownCounts))
        return false;
    const bool merge = isMarge && state_.adjsItemList;
    const std::shared_ptr<ZDJSItem> series =
        merge ? state_.adjsItemList : std::make_shared<ZDJSItem>();
    std::vector<int32_t>& values = series->zdjsData;
    if (merge && !values.empty() && !bytes.empty())
        values.pop_back();
    for (const uint8_t byte : bytes)
        values.push_back(int8_t(byte));
    series->curPos = int32_t(values.size());
    hylog("curPos = %d", series->curPos);
    state_.adjsItemList = series;
    state_.upDownOwner.settle();
    return true;
}
