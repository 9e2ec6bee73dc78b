// The futures category tree (2937) and the product lists of one class (2938). Neither answer is
// merged and neither is tested for its tag generation: each replaces what the engine held.
#include "Market/DataProvider/Lists/FuturesProductFacet.h"

#include "Foundation/Log.h"
#include "Foundation/TextCoding.h"
#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Lists/FuturesProductFamily.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"
#include "Protocol/WireFormat.h"
#include "Util/Util.h"

#include <optional>
#include <string>

namespace {

constexpr std::size_t kCategoryNameField = 256;
constexpr std::size_t kProductTextField = 100;
constexpr std::size_t kProductListBody = 8;
constexpr int kProductListKind = 2;
// The fewest bytes a product row takes: two empty texts, digits, unit and eleven values.
constexpr std::size_t kSmallestProductRow = 2 + 2 + 1 + 2 + 11 * 4;

// The rows of one category answer, column by column.
struct CategoryColumns {
    PlistValue::Array name, dspType, kindId, nodeType, classId;
};

// A name that is not UTF-8 is read as GB18030 when it is valid there; otherwise the row is kept
// with an empty name, so the tree around it stays whole.
std::string categoryName(const char* name, std::size_t offset)
{
    if (TextCoding::isValidUtf8(name))
        return name;
    if (std::optional<std::string> decoded = TextCoding::gb18030ToUtf8(name))
        return *std::move(decoded);
    hylog("answer %d: the category name at offset %zu is neither UTF-8 nor GB18030; kept empty",
        MessageType::kProductCategory, offset);
    return {};
}

// One row, appended to every column or to none. False when the row does not fit the body.
bool readCategoryRow(WireReader& reader, CategoryColumns& columns)
{
    char name[kCategoryNameField] = {};
    reader.readString(name);
    const int8_t dspType = reader.readI8();
    const int8_t kindId = reader.readI8();
    const int8_t nodeType = reader.readI8();
    const int16_t classId = reader.readI16();
    if (!reader.ok())
        return false;
    columns.name.emplace_back(categoryName(name, reader.offset()));
    columns.dspType.emplace_back(std::to_string(dspType));
    columns.kindId.emplace_back(std::to_string(kindId));
    columns.nodeType.emplace_back(std::to_string(nodeType));
    columns.classId.emplace_back(std::to_string(classId));
    return true;
}

// A code or name too long for its field fails the reader, and the answer is dropped.
std::shared_ptr<ProductListItem> readProductRow(WireReader& reader)
{
    auto row = std::make_shared<ProductListItem>();
    char text[kProductTextField] = {};
    if (reader.readString(text))
        row->code = text;
    if (reader.readString(text))
        row->name = text;
    row->medain = reader.readI8();
    row->unit = reader.readI16();
    for (int32_t* field : {&row->newprice, &row->lastclose, &row->volume, &row->highprice,
             &row->lowprice, &row->openprice, &row->amount, &row->settlement, &row->ysettlement,
             &row->position, &row->yposition})
        *field = reader.readI32();
    row->market = Util::converMarket(std::string_view(row->code).substr(0, 2));
    return row;
}

}  // namespace

// The category tree (2937) and one page of a product class (2938), each answer replacing
// what is held. A category answer is taken whole or not at all: a row cut short or a name
// that is not UTF-8 drops it, so the five arrays of dicProductCategory stay parallel.
// The header alone. It sets no request kind, so it carries the kind the previous request left.
void FuturesProductFacet::requestProductCategory()
{
    uint8_t packet[WireFormat::kHeaderSize] = {};
    DataEngine::setHeader(packet, MessageType::kProductCategory, 0);
    EngineSteps::engine(*this).sendRequest(packet, int(sizeof packet));
}

// Rows follow a skipped 16-bit field up to the end of the body.
bool FuturesProductFamily::parseProductCategory(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    reader.readBytes(2);
    CategoryColumns columns;
    bool rowsRead = true;
    while (rowsRead && reader.ok() && reader.remaining() > 0)
        rowsRead = readCategoryRow(reader, columns);
    if (!reader.accept(MessageType::kProductCategory) || !rowsRead)
        return false;
    PlistValue::Dict categories;
    categories["Name"] = std::move(columns.name);
    categories["DspType"] = std::move(columns.dspType);
    categories["KindID"] = std::move(columns.kindId);
    categories["NodeType"] = std::move(columns.nodeType);
    categories["ClassID"] = std::move(columns.classId);
    state_.dicProductCategory = std::move(categories);
    return true;
}

// Keeps the class, sort and page in pdt; the wire carries the class id's low 16 bits and the
// sort id's low 8.
// The direction byte comes before the sort id, unlike the quote-list request.
void FuturesProductFacet::requestProductList(
    uint32_t classId, uint16_t typeId, int8_t direction, int16_t pos, int16_t num)
{
    DataEngine& e = EngineSteps::engine(*this);
    ListPaging& paging = e.futuresProducts_->state_.pdt;
    paging.wRow = int32_t(classId);
    paging.wTypeid = typeId;
    paging.bDirect = direction;
    paging.wPos = pos;
    paging.wNum = num;
    uint8_t packet[WireFormat::kHeaderSize + kProductListBody] = {};
    uint8_t* body = packet + WireFormat::kHeaderSize;
    WireFormat::storeLE<uint16_t>(body, uint16_t(classId));
    body[2] = uint8_t(direction);
    body[3] = uint8_t(typeId);
    WireFormat::storeLE<uint16_t>(body + 4, uint16_t(pos));
    WireFormat::storeLE<uint16_t>(body + 6, uint16_t(num));
    DataEngine::setHeader(packet, MessageType::kProductList, kProductListBody);
    e.builderTag(kProductListKind, MessageType::kProductList);
    e.sendRequest(packet, int(sizeof packet));
}

const FuturesProductState& FuturesProductFacet::futuresProducts() const
{
    return EngineSteps::engine(*this).futuresProducts_->state();
}

// The futures markets the category tree names, as the home screen lists them.
void FuturesProductFacet::setFuturesMarkets(std::vector<std::string> markets)
{
    EngineSteps::engine(*this).futuresProducts_->state_.pdtMarketArray = std::move(markets);
}

// The user chose a futures market, then one of its categories (whose third level, when it
// has one, the category picker offers), and named the category shown.
void FuturesProductFacet::chooseFuturesMarket(std::string market)
{
    EngineSteps::engine(*this).futuresProducts_->state_.prodcutListTile = std::move(market);
}

void FuturesProductFacet::chooseProductCategory(FuturesCategoryChoice choice)
{
    FuturesProductState& products = EngineSteps::engine(*this).futuresProducts_->state_;
    products.dicThirdCategory = std::move(choice.thirdLevel);
    products.prodcutListTile = std::move(choice.market);
    products.nKindid = choice.kindId;
    products.curCategoryName = std::move(choice.categoryName);
    products.nDisplayType = choice.displayType;
    products.parentClassId = choice.thirdLevelCount;
}

void FuturesProductFacet::nameProductCategory(std::string name)
{
    EngineSteps::engine(*this).futuresProducts_->state_.curCategoryName = std::move(name);
}

// The contract shown was opened from a row of the product list, which the chart's walk steps
// from (openFuturesContract makes it current).
void FuturesProductFacet::openProductOfRow(int32_t row, std::string code)
{
    FuturesProductState& products = EngineSteps::engine(*this).futuresProducts_->state_;
    products.curIndex = row;
    products.productCode = std::move(code);
}

// The futures chart walked to another row of the product list.
void FuturesProductFacet::stepToProductRow(int32_t row)
{
    EngineSteps::engine(*this).futuresProducts_->state_.curIndex = row;
}

// The product list was left: its rows are forgotten.
void FuturesProductFacet::forgetProducts()
{
    EngineSteps::engine(*this).futuresProducts_->state_.productlist.clear();
}

FuturesProductFamily& FuturesProductFamily::of(DataEngine& e)
{
    return *e.futuresProducts_;
}

bool FuturesProductFamily::parseProductList(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int16_t total = reader.readI16();
    const int16_t count = reader.readCount(kSmallestProductRow);
    std::vector<std::shared_ptr<ProductListItem>> rows;
    rows.reserve(std::size_t(count));
    for (int i = 0; i < count && reader.ok(); ++i)
        rows.push_back(readProductRow(reader));
    if (!reader.accept(MessageType::kProductList))
        return false;
    state_.pdt.total = total;
    state_.productlist = std::move(rows);
    return true;
}
