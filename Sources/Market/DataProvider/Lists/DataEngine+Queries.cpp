// The key query (2000) and the security query (2943): lists of securities matching a typed
// text, each answer replacing its list.
#include "Market/DataProvider/Lists/QueryFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Lists/QueryFamily.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/DataProvider/StockID.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"

namespace {

constexpr std::size_t kTextRoom = 100;

// Entries of code and name, and with `typed` a signed kind byte after them; all or nothing. A
// count below one is an empty list.
template <typename Record>
bool readLookupList(
    const uint8_t* data, int length, uint16_t type, bool typed, DataEngine::RefList<Record>& list)
{
    WireReader reader(WireReader::bodyOf(data, length));
    DataEngine::RefList<Record> entries;
    const int16_t count = reader.readI16();
    for (int i = 0; i < count && reader.ok(); ++i) {
        auto entry = std::make_shared<Record>();
        entry->code = reader.readString();
        entry->name = reader.readString();
        if (typed)
            entry->type = reader.readI8();
        entries.push_back(std::move(entry));
    }
    if (!reader.accept(type))
        return false;
    list = std::move(entries);
    return true;
}

}  // namespace

void QueryFacet::requestKeyQuery(std::string_view key)
{
    EngineSteps::engine(*this).sendCodeRequest(MessageType::kKeyQuery, key, kTextRoom);
}

bool QueryFamily::parseKeyQuery(const uint8_t* data, int length)
{
    return readLookupList(data, length, MessageType::kKeyQuery, false, state_.keyquery);
}

void QueryFacet::requestSecurityQuery(std::string_view text)
{
    EngineSteps::engine(*this).sendCodeRequest(MessageType::kSecurityQuery, text, kTextRoom);
}

const QueryState& QueryFacet::queries() const
{
    return EngineSteps::engine(*this).queries_->state();
}

// The user left the search: the securities found are forgotten.
void QueryFacet::forgetSecurityQuery()
{
    EngineSteps::engine(*this).queries_->state_.securityQueryData.clear();
}

QueryFamily& QueryFamily::of(DataEngine& e)
{
    return *e.queries_;
}

bool QueryFamily::parseSecurityQuery(const uint8_t* data, int length)
{
    return readLookupList(
        data, length, MessageType::kSecurityQuery, true, state_.securityQueryData);
}
