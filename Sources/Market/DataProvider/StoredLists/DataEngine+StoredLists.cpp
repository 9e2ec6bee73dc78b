#include "Market/DataProvider/StoredLists/SettingsFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Foundation/Log.h"
#include "Foundation/PngOutline.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DocumentPlist.h"
#include "Market/DataProvider/ListColumnSettings.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Socket/ServerInfo.h"

#include <algorithm>

// The stored quote servers, the home buttons, the list-column settings, the own-stock and
// recently viewed lists and the stored advertisement. A file that is missing, damaged or holds
// values of the wrong kind gives the defaults (a damaged one is first moved aside); every file
// is written whole and atomically.

namespace {

constexpr const char* kRankServerFile = "RankServerInfo.plist";
constexpr const char* kIconListFile = "MainPageIconList.plist";
constexpr const char* kFieldSettingsFile = ListColumnSettings::kFileName;
constexpr const char* kSelfSelFile = "selfselfile.stk";
constexpr const char* kHistoryFile = "Histroyfile.stk";
constexpr const char* kAdvertFile = "ad.ad";

constexpr size_t kMaxSelfSelStocks = 100;
constexpr size_t kMaxHistoryStocks = 50;
constexpr int kMaxPort = 65535;

enum SelfSelResult : int32_t { kAdded = 0, kDeleted = 1, kAlreadyPresent = 2, kListFull = 3 };

// Column mask bits a hidden column clears; bit 8 stays only while a valuation column is shown.
constexpr int16_t kAllColumns = 509;
constexpr int16_t kValuationBit = 1 << 8;
struct ColumnBit {
    const char* title;
    int16_t bit;
};
constexpr ColumnBit kColumnBits[] = {
    {"现手", 1 << 2},
    {"量比", 1 << 3},
    {"换手", 1 << 4},
    {"涨速", 1 << 5},
    {"委比", 1 << 6},
};

bool allOf(const PlistValue& value, bool (PlistValue::*kind)() const)
{
    const PlistValue::Array* items = value.array();
    return items && std::all_of(items->begin(), items->end(), [kind](const PlistValue& item) {
        return (item.*kind)();
    });
}

// An empty file holds no settings yet; any other must hold all three lists whole.
bool wholeFieldSettings(const PlistValue& settings)
{
    if (settings.dict()->empty())
        return true;
    for (const std::string prefix : ListColumnSettings::kLists) {
        if (!ListColumnSettings::read(settings, prefix)) {
            hylog("%s: the %s columns are damaged", kFieldSettingsFile, prefix.c_str());
            return false;
        }
    }
    return true;
}

// The stored column settings when there are any.
std::optional<PlistValue> readFieldSettings()
{
    std::optional<PlistValue> settings =
        DocumentPlist::read(kFieldSettingsFile, PlistValue::Type::Dict, wholeFieldSettings);
    if (!settings || settings->dict()->empty())
        return std::nullopt;
    return settings;
}

struct IconList {
    std::vector<std::string> names;
    std::vector<int32_t> tags;
};

// Both arrays whole and of the same length.
bool wholeIconList(const PlistValue& stored)
{
    const PlistValue& names = stored["iconName"];
    const PlistValue& tags = stored["tagId"];
    return allOf(names, &PlistValue::isString) && allOf(tags, &PlistValue::isNumber) &&
        names.array()->size() == tags.array()->size();
}

std::optional<PlistValue> readIconFile()
{
    return DocumentPlist::read(kIconListFile, PlistValue::Type::Dict, wholeIconList);
}

std::optional<IconList> readIconList()
{
    const std::optional<PlistValue> stored = readIconFile();
    if (!stored)
        return std::nullopt;
    IconList list;
    for (const PlistValue& name : *(*stored)["iconName"].array())
        list.names.push_back(name.stringValue());
    for (const PlistValue& tag : *(*stored)["tagId"].array())
        list.tags.push_back(int32_t(tag.intValue()));
    return list;
}

PlistValue iconListValue(const std::vector<std::string>& names, const std::vector<int32_t>& tags)
{
    PlistValue::Array nameValues(names.begin(), names.end());
    PlistValue::Array tagValues(tags.begin(), tags.end());
    return PlistValue::Dict{{"iconName", std::move(nameValues)}, {"tagId", std::move(tagValues)}};
}

// A stored code list; entries that are no code are dropped, and codes past the list's limit
// left out (the file is written back without them at the next save).
std::vector<std::string> readCodeList(const char* name, size_t limit)
{
    std::vector<std::string> codes;
    const std::optional<PlistValue> stored = DocumentPlist::read(name, PlistValue::Type::Array);
    if (!stored)
        return codes;
    for (const PlistValue& item : *stored->array()) {
        if (item.isString() && !item.stringValue().empty())
            codes.push_back(item.stringValue());
    }
    if (codes.size() != stored->array()->size())
        hylog("%s: %zu entries are no security code; dropped", name,
            stored->array()->size() - codes.size());
    if (codes.size() > limit) {
        hylog("%s: %zu codes, more than the %zu kept; the last %zu left out", name, codes.size(),
            limit, codes.size() - limit);
        codes.resize(limit);
    }
    return codes;
}

void writeCodeList(const char* name, const std::vector<std::string>& codes)
{
    DocumentPlist::write(name, PlistValue::Array(codes.begin(), codes.end()), nullptr);
}

// A stored server is taken only when its address fits the address field and its port is a port.
std::shared_ptr<ServerInfo> storedServer(const PlistValue& address, const PlistValue& port)
{
    auto server = std::make_shared<ServerInfo>();
    const int64_t number = port.intValue(-1);
    if (!address.isString() || address.stringValue().empty() ||
        !setFixedText(server->serverAddr, address.stringValue()) || !port.isNumber() ||
        number <= 0 || number > kMaxPort)
        return nullptr;
    server->serverPort = int(number);
    return server;
}

}  // namespace

bool SettingsFacet::loadRankServerInfo()
{
    DataEngine& e = EngineSteps::engine(*this);
    const std::optional<PlistValue> stored =
        DocumentPlist::read(kRankServerFile, PlistValue::Type::Dict);
    if (!stored)
        return false;
    const PlistValue::Array* addresses = (*stored)["RankSvrAddress"].array();
    const PlistValue::Array* ports = (*stored)["RankSvrPort"].array();
    if (!addresses || !ports || addresses->empty() || ports->empty())
        return false;

    DataEngine::RefList<ServerInfo> servers;
    const size_t count = std::min(addresses->size(), ports->size());
    for (size_t i = 0; i < count; ++i) {
        if (std::shared_ptr<ServerInfo> server = storedServer((*addresses)[i], (*ports)[i]))
            servers.push_back(std::move(server));
    }
    if (servers.size() != count)
        hylog("%s: %zu servers are damaged; dropped", kRankServerFile, count - servers.size());
    if (servers.empty())
        return false;
    e.networkState().serverAddrlist = std::move(servers);
    return true;
}

void SettingsFacet::saveRankServerInfo(const std::vector<std::shared_ptr<ServerInfo>>& servers)
{
    if (servers.empty())
        return;
    PlistValue::Array addresses, ports;
    for (const std::shared_ptr<ServerInfo>& server : servers) {
        addresses.emplace_back(std::string(fixedTextView(server->serverAddr)));
        ports.emplace_back(server->serverPort);
    }
    PlistValue stored =
        DocumentPlist::read(kRankServerFile, PlistValue::Type::Dict).value_or(PlistValue::Dict{});
    stored.set("RankSvrAddress", std::move(addresses));
    stored.set("RankSvrPort", std::move(ports));
    DocumentPlist::write(kRankServerFile, stored, "--保存行情服务器信息到plist文件失败\n--");
}

void DataEngine::InitMainPageIconList()
{
    if (readIconFile())
        return;
    DocumentPlist::write(kIconListFile,
        iconListValue({"pdtSHSP.png", "pdtZZSP.png", "pdtDLSP.png", "pdtStock.png"},
            {1501, 1502, 1503, 1504}),
        "--保存首页按钮集合信息到plist文件失败\n--");
}

void SettingsFacet::loadMainPageBtnList()
{
    DataEngine& e = EngineSteps::engine(*this);
    std::optional<IconList> stored = readIconList();
    if (!stored)
        return;
    e.settings_->state_.mainPageBtnNameArray = std::move(stored->names);
    e.settings_->state_.mainPageBtnTagArray = std::move(stored->tags);
}

void SettingsFacet::saveMainPageBtnList()
{
    DataEngine& e = EngineSteps::engine(*this);
    std::optional<PlistValue> stored = readIconFile();
    if (!stored)
        return;
    const PlistValue buttons =
        iconListValue(e.settings().mainPageBtnNameArray, e.settings().mainPageBtnTagArray);
    stored->set("iconName", buttons["iconName"]);
    stored->set("tagId", buttons["tagId"]);
    DocumentPlist::write(kIconListFile, *stored, "--保存首页按钮集合信息到plist文件失败\n--");
}

void SettingsFacet::InitFieldSettings(bool reset)
{
    DataEngine& e = EngineSteps::engine(*this);
    std::optional<PlistValue> stored = reset ? std::nullopt : readFieldSettings();
    if (!stored) {
        stored = ListColumnSettings::defaultSettings();
        DocumentPlist::write(kFieldSettingsFile, *stored, nullptr);
    }
    e.settings_->state_.fieldSettingsDic = *stored->dict();
    e.setRankField(e.settings().fieldSettingsDic);
    e.setSelfSelField(e.settings().fieldSettingsDic);
    e.setHistoryField(e.settings().fieldSettingsDic);
}

namespace {

int16_t columnMask(const PlistValue::Dict& dic, const std::string& prefix)
{
    const PlistValue settings(dic);
    const PlistValue::Array* names = settings[prefix + "Name"].array();
    const PlistValue::Array* shown = settings[prefix + "DspType"].array();
    if (!names || !shown)
        return kAllColumns;
    return DataEngine::getFieldPropertyVal(*names, *shown);
}

}  // namespace

// The column masks the quote-list requests send, from the column settings of one list.
void SettingsFacet::setRankField(const PlistValue::Dict& dic)
{
    EngineSteps::engine(*this).settings_->state_.nRankField = columnMask(dic, "rank");
}

void SettingsFacet::setSelfSelField(const PlistValue::Dict& dic)
{
    EngineSteps::engine(*this).settings_->state_.nSelfSelField = columnMask(dic, "sel");
}

void SettingsFacet::setHistoryField(const PlistValue::Dict& dic)
{
    EngineSteps::engine(*this).settings_->state_.nHistoryField = columnMask(dic, "history");
}

// A title without a flag beside it is taken as shown.
int16_t SettingsFacet::getFieldPropertyVal(
    const PlistValue::Array& names, const PlistValue::Array& dspArray)
{
    int16_t mask = kAllColumns;
    bool valuationShown = false;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string title = names[i].stringValue();
        const bool shown = i >= dspArray.size() || dspArray[i].intValue(1) != 0;
        if (title == "市盈" || title == "市净")
            valuationShown = valuationShown || shown;
        for (const ColumnBit& column : kColumnBits) {
            if (!shown && title == column.title)
                mask = int16_t(mask & ~column.bit);
        }
    }
    if (!valuationShown)
        mask = int16_t(mask & ~kValuationBit);
    return mask;
}

// Own-stock list changes; receivers hear the outcome through responseSelfSelOperation.
void SettingsFacet::addSelfSelStock(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    if (code.empty())
        return;
    std::vector<std::string>& ownStocks = e.settings_->state_.selfselstocklist;
    SelfSelResult result = kAdded;
    if (e.isExistSelStock(code))
        result = kAlreadyPresent;
    else if (ownStocks.size() >= kMaxSelfSelStocks)
        result = kListFull;
    else
        ownStocks.insert(ownStocks.begin(), std::string(code));
    e.observer->fireSelfSelOperation(result);
}

void SettingsFacet::delSelfSelStock(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    std::vector<std::string>& ownStocks = e.settings_->state_.selfselstocklist;
    const auto found = std::find(ownStocks.begin(), ownStocks.end(), code);
    if (code.empty() || found == ownStocks.end())
        return;
    ownStocks.erase(found);
    e.observer->fireSelfSelOperation(kDeleted);
}

bool SettingsFacet::isExistSelStock(std::string_view code) const
{
    const DataEngine& e = EngineSteps::engine(*this);
    const std::vector<std::string>& ownStocks = e.settings().selfselstocklist;
    return !code.empty() && std::find(ownStocks.begin(), ownStocks.end(), code) != ownStocks.end();
}

// The own-stock editing screen's edits, which it shows itself, so receivers hear nothing:
// a code taken out, and the code at one place moved to another (places past the end are
// refused).
void SettingsFacet::removeFromSelfSelList(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    std::vector<std::string>& ownStocks = e.settings_->state_.selfselstocklist;
    const auto found = std::find(ownStocks.begin(), ownStocks.end(), code);
    if (found != ownStocks.end())
        ownStocks.erase(found);
}

void SettingsFacet::moveInSelfSelList(std::size_t from, std::size_t to)
{
    DataEngine& e = EngineSteps::engine(*this);
    std::vector<std::string>& ownStocks = e.settings_->state_.selfselstocklist;
    if (from >= ownStocks.size() || to >= ownStocks.size())
        return;
    std::string code = std::move(ownStocks[from]);
    ownStocks.erase(ownStocks.begin() + std::ptrdiff_t(from));
    ownStocks.insert(ownStocks.begin() + std::ptrdiff_t(to), std::move(code));
}

// Empties the own-stock and the recently viewed list; their files follow at saveUserData.
void SettingsFacet::clearSelfSelStocks()
{
    EngineSteps::engine(*this).settings_->state_.selfselstocklist.clear();
}

// Merges the server's own stocks (selfselstocklisttmp) after the local ones.
// Local codes keep their order and come first; the server's codes that are new follow while
// there is room. The merged list then goes back to the server under the account held.
void SettingsFacet::syncSelfStock()
{
    DataEngine& e = EngineSteps::engine(*this);
    SettingsState& stored = e.settings_->state_;
    std::vector<std::string> merged = stored.selfselstocklist;
    const auto localEnd = merged.size();
    for (const std::string& code : stored.selfselstocklisttmp) {
        if (merged.size() >= kMaxSelfSelStocks)
            break;
        if (std::find(merged.begin(), merged.begin() + localEnd, code) == merged.begin() + localEnd)
            merged.push_back(code);
    }
    stored.selfselstocklist = std::move(merged);
    e.requestSelStockByUserName(
        1, fixedTextView(e.account().reg_username), fixedTextView(e.account().reg_userpws));
}

void SettingsFacet::addHistoryStock(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    if (code.empty())
        return;
    std::vector<std::string>& viewed = e.settings_->state_.historystocklist;
    const auto found = std::find(viewed.begin(), viewed.end(), code);
    if (found != viewed.end())
        viewed.erase(found);
    else if (viewed.size() >= kMaxHistoryStocks)
        viewed.pop_back();
    viewed.insert(viewed.begin(), std::string(code));
}

void SettingsFacet::delHistoryStock(std::string_view code)
{
    DataEngine& e = EngineSteps::engine(*this);
    std::vector<std::string>& viewed = e.settings_->state_.historystocklist;
    const auto found = std::find(viewed.begin(), viewed.end(), code);
    if (found != viewed.end())
        viewed.erase(found);
}

void SettingsFacet::clearHistoryStocks()
{
    EngineSteps::engine(*this).settings_->state_.historystocklist.clear();
}

// The own-stock and recently viewed lists and the stored advertisement, read as the engine
// starts (loadUserData reads them before the user settings).
void DataEngine::loadStockLists()
{
    SettingsState& stored = settings_->state_;
    stored.selfselstocklist = readCodeList(kSelfSelFile, kMaxSelfSelStocks);
    if (stored.selfselstocklist.empty())
        stored.selfselstocklist = {"SH000001", "SZ399001", "SH601519"};

    stored.historystocklist = readCodeList(kHistoryFile, kMaxHistoryStocks);
    if (stored.historystocklist.empty())
        stored.historystocklist = {"SH000001", "SZ399001"};

    const std::optional<PlistValue> advert =
        DocumentPlist::read(kAdvertFile, PlistValue::Type::Array);
    if (!advert || advert->array()->empty())
        return;
    // A stored picture that is no longer whole does not count as held: its id is left out, so
    // the server's advertisement of that id is fetched again.
    const PlistValue::Array& entries = *advert->array();
    if (entries.size() == 2 && entries[1].data()) {
        if (!PngOutline::isWhole(*entries[1].data())) {
            hylog("ad.ad: the stored picture is not whole; it will be fetched again");
            return;
        }
        serviceTexts_->state_.login_image = *entries[1].data();
    }
    stored.imageid = int32_t(entries[0].intValue(stored.imageid));
}

void SettingsFacet::saveUserData()
{
    DataEngine& e = EngineSteps::engine(*this);
    writeCodeList(kSelfSelFile, e.settings().selfselstocklist);
    writeCodeList(kHistoryFile, e.settings().historystocklist);
}

// A stored file could not be saved: the first time in the run the user is told that the
// settings and own stocks are not being kept.
// The alert waits for the run loop: the first saves run while the engine is being made, before
// the application has installed the presenter that shows it.
void DataEngine::storedFileNotSaved()
{
    if (settings_->state_.notSavedTold)
        return;
    settings_->state_.notSavedTold = true;
    RunLoop::main().post(lifetime(), [this] {
        raiseAlert({EngineAlert::Kind::NotSaved, "提示", "无法保存设置与自选股", "确定", {}});
    });
}
