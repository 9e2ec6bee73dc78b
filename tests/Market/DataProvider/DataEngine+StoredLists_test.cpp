/*
 * Checks how the engine loads, edits and writes back the property-list files behind its settings:
 * own stocks, recently viewed stocks, column choices, rank servers, main-page buttons and the
 * stored advertisement. A test that needs particular file content puts it in place with store
 * before Instance() makes the engine, because loading happens at that point. Lists can also be
 * planted through EngineInternals::settings, which goes past the files and the adding methods.
 * What the engine wrote is read back with stored, and destroyInstance followed by Instance acts as
 * a restart.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Foundation/FileIO.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Socket/ServerInfo.h"
#include "support/EngineInternals.h"
#include "support/LogCapture.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using StoredLists = EngineTest;

// Collects the results fired for own-stock operations in order of arrival. Keeping all of them,
// not just the last, also lets a test see that an operation fired nothing.
struct SelfSelListener : DataEngineOberverInterface {
    std::vector<int32_t> results;
    void responseSelfSelOperation(int32_t result) override { results.push_back(result); }
};

// The result tells how a call ended: 2 for a code already held, 0 for an addition, 3 for a full
// list and 1 for a removal. Adding an empty code or removing an absent one fires nothing, so the
// six calls leave four results.
TEST_F(StoredLists, OwnStocksAreAddedAtTheFrontUpToAHundred)
{
    DataEngine& e = DataEngine::Instance();
    SelfSelListener listener;
    e.observer->attachObserver(&listener);
    // Ninety-nine codes, SZ300000 to SZ300098, leave room for just one more, so the second new
    // code already meets the limit.
    EngineInternals::settings(e).selfselstocklist = codes(99);

    e.addSelfSelStock("SZ300005");  // present
    e.addSelfSelStock("SH600000");  // the hundredth
    e.addSelfSelStock("SH600001");  // full
    e.addSelfSelStock("");          // no code: nothing
    e.delSelfSelStock("SZ300000");
    e.delSelfSelStock("SZ399999");  // absent: nothing

    EXPECT_EQ(listener.results, (std::vector<int32_t>{2, 0, 3, 1}));
    ASSERT_EQ(e.settings().selfselstocklist.size(), 99u);
    EXPECT_EQ(e.settings().selfselstocklist.front(), "SH600000");
    // SZ300005 began at index 5, moved to 6 when SH600000 went in at the front, and came back to 5
    // when SZ300000 was removed.
    EXPECT_EQ(e.settings().selfselstocklist[5], "SZ300005");
    EXPECT_TRUE(e.isExistSelStock("SH600000"));
    EXPECT_FALSE(e.isExistSelStock("SZ300000"));
    EXPECT_FALSE(e.isExistSelStock(""));
    e.observer->deatchObserver(&listener);
}

// The list holds at most a hundred: the first hundred of a longer file are kept, the log says
// how many were left out, and the file is written back with the hundred.
TEST_F(StoredLists, AnOverlongOwnStockFileKeepsTheFirstHundredAndSaysSo)
{
    store("selfselfile.stk", codeArray(codes(120)));
    // The capture has to exist before the engine is made, since the line about the left-out codes
    // is logged while the file is loaded.
    const LogCapture log;
    DataEngine& e = DataEngine::Instance();
    SelfSelListener listener;
    e.observer->attachObserver(&listener);

    EXPECT_EQ(e.settings().selfselstocklist, codes(100));
    EXPECT_TRUE(log.contains("selfselfile.stk: 120 codes, more than the 100 kept; the last 20 "
                             "left out"));
    // The shortened list counts as full, so a further code is refused with 3 and the list saved
    // below is still the first hundred.
    e.addSelfSelStock("SH600000");
    EXPECT_EQ(listener.results, std::vector<int32_t>{3});
    e.saveUserData();
    EXPECT_EQ(stored("selfselfile.stk"), codeArray(codes(100)));
    e.observer->deatchObserver(&listener);
}

// Unlike own stocks, a full list here refuses nothing: the new code goes in at the front and the
// last one falls off. Of SZ300000 to SZ300049, SZ300049 is lost and SZ300048 becomes the last.
TEST_F(StoredLists, RecentlyViewedKeepsTheFiftyLatest)
{
    DataEngine& e = DataEngine::Instance();
    EngineInternals::settings(e).historystocklist = codes(50);

    e.addHistoryStock("SH600000");
    ASSERT_EQ(e.settings().historystocklist.size(), 50u);
    EXPECT_EQ(e.settings().historystocklist.front(), "SH600000");
    EXPECT_EQ(e.settings().historystocklist.back(), "SZ300048");

    // SZ300020 is already held, at index 21 by now. Viewing it again puts it at the front and
    // SH600000 second, and the size stays at 50.
    e.addHistoryStock("SZ300020");
    EXPECT_EQ(e.settings().historystocklist.size(), 50u);
    EXPECT_EQ(e.settings().historystocklist[0], "SZ300020");
    EXPECT_EQ(e.settings().historystocklist[1], "SH600000");
}

// Removal closes the gap and keeps the order of the rest.
TEST_F(StoredLists, ARecentlyViewedCodeCanBeTakenOut)
{
    DataEngine& e = DataEngine::Instance();
    EngineInternals::settings(e).historystocklist = {"SH600000", "SZ000001", "SH000001"};
    e.delHistoryStock("SZ000001");
    e.delHistoryStock("SZ399001");  // not held
    e.delHistoryStock("");
    EXPECT_EQ(e.settings().historystocklist, (std::vector<std::string>{"SH600000", "SH000001"}));
}

// The mask starts from 509, binary 111111101, and hiding a column takes out its bit: 现手 4, 量比 8,
// 换手 16, 涨速 32, 委比 64. So hiding 换手 gives 509 - 16 = 493. Hiding 市盈 alone changes nothing, but
// hiding it together with 市净 takes out 256 and gives 253. Hiding 最新 and 成交额 leaves the mask as it
// is.
TEST_F(StoredLists, ColumnMaskFollowsTheHiddenColumns)
{
    struct Case {
        std::vector<const char*> hidden;
        int16_t mask;
    };
    const Case cases[] = {
        {{}, 509},
        {{"换手"}, 493},
        {{"现手"}, 505},
        {{"量比", "涨速", "委比"}, 509 - 8 - 32 - 64},
        {{"市盈"}, 509},
        {{"市盈", "市净"}, 253},
        {{"最新", "成交额"}, 509},
    };
    const PlistValue::Array titles{
        "最新", "成交额", "现手", "量比", "换手", "涨速", "委比", "市盈", "市净"};
    for (const Case& c : cases) {
        // The two arrays passed to getFieldPropertyVal are parallel: shown holds a 1 or 0 at the
        // same index as its title, and 0 hides that column.
        PlistValue::Array shown;
        for (const PlistValue& title : titles) {
            const bool hide =
                std::find(c.hidden.begin(), c.hidden.end(), title.stringValue()) != c.hidden.end();
            shown.emplace_back(hide ? 0 : 1);
        }
        EXPECT_EQ(DataEngine::getFieldPropertyVal(titles, shown), c.mask) << c.hidden.size();
    }
}

TEST_F(StoredLists, StoredColumnSettingsGiveEachListItsMask)
{
    // This first instance is made for its side effect: it writes the default FieldSettings.plist,
    // which the next line reads and the test then edits.
    DataEngine::Instance();
    PlistValue settings = stored("FieldSettings.plist");
    // Guards the index used below. If the default column order changes, the test stops here
    // instead of hiding some other column.
    ASSERT_EQ(settings["rankName"].array()->at(10), PlistValue("换手"));
    PlistValue::Array rankShown = *settings["rankDspType"].array();
    rankShown[10] = 0;
    settings.set("rankDspType", rankShown);
    PlistValue::Array historyShown = *settings["historyDspType"].array();
    // Both entries go to 0 together, and the history mask loses 256: 509 - 256 = 253. The
    // own-stock columns are not touched and keep 509.
    historyShown[13] = historyShown[14] = 0;
    settings.set("historyDspType", historyShown);
    store("FieldSettings.plist", settings);
    // The columns are read when an engine is made, so the edit takes effect only with the next
    // instance. It also means that ending the old engine must not write its own columns over the
    // edited file.
    DataEngine::destroyInstance();

    const DataEngine& e = DataEngine::Instance();
    EXPECT_EQ(e.settings().nRankField, 493);
    EXPECT_EQ(e.settings().nSelfSelField, 509);
    EXPECT_EQ(e.settings().nHistoryField, 253);
}

// Addresses and ports are matched by index, and an address without a port is not used: three
// addresses with two ports give two servers.
TEST_F(StoredLists, StoredServersPairAddressesWithPortsAndRoundTrip)
{
    store("RankServerInfo.plist",
        PlistValue::Dict{{"RankSvrAddress", PlistValue::Array{"10.0.0.1", "10.0.0.2", "10.0.0.3"}},
            {"RankSvrPort", PlistValue::Array{8001, 8002}}});
    DataEngine& e = DataEngine::Instance();
    // With servers read from the file, bInitStatus is false. In DamagedFilesGiveTheDefaults, where
    // the server file cannot be used, it is true.
    EXPECT_FALSE(e.startup().bInitStatus);
    ASSERT_EQ(e.network().serverAddrlist.size(), 2u);
    EXPECT_EQ(fixedTextView(e.network().serverAddrlist[1]->serverAddr), "10.0.0.2");
    EXPECT_EQ(e.network().serverAddrlist[1]->serverPort, 8002);

    auto server = std::make_shared<ServerInfo>();
    setFixedText(server->serverAddr, "quotes.example.net");
    server->serverPort = 12345;
    e.saveRankServerInfo({server});
    // Loading replaces the servers held and does not add to them, so the one just saved is left in
    // place of the earlier two.
    EXPECT_TRUE(e.loadRankServerInfo());
    ASSERT_EQ(e.network().serverAddrlist.size(), 1u);
    EXPECT_EQ(fixedTextView(e.network().serverAddrlist[0]->serverAddr), "quotes.example.net");
    EXPECT_EQ(e.network().serverAddrlist[0]->serverPort, 12345);

    e.saveRankServerInfo({});  // nothing to keep: the file stays
    EXPECT_EQ(stored("RankServerInfo.plist")["RankSvrPort"], PlistValue(PlistValue::Array{12345}));
}

// One bad half drops the whole pair: an address of 300 characters, an address that is a number,
// and port 70000, which is above 65535, the highest port there is. Only the fourth pair is left.
TEST_F(StoredLists, DamagedServerEntriesAreDropped)
{
    store("RankServerInfo.plist",
        PlistValue::Dict{
            {"RankSvrAddress", PlistValue::Array{std::string(300, 'a'), 7, "10.0.0.3", "10.0.0.4"}},
            {"RankSvrPort", PlistValue::Array{8001, 8002, 70000, 8004}}});
    DataEngine& e = DataEngine::Instance();
    ASSERT_EQ(e.network().serverAddrlist.size(), 1u);
    EXPECT_EQ(fixedTextView(e.network().serverAddrlist[0]->serverAddr), "10.0.0.4");

    // Here the port is good but the only address is a number, so no pair is left. The load then
    // reports false and must not empty the list in use.
    store("RankServerInfo.plist",
        PlistValue::Dict{
            {"RankSvrAddress", PlistValue::Array{7}}, {"RankSvrPort", PlistValue::Array{80}}});
    EXPECT_FALSE(e.loadRankServerInfo());
    EXPECT_EQ(e.network().serverAddrlist.size(), 1u);  // left as it was
}

TEST_F(StoredLists, ListsAndButtonsSurviveARestart)
{
    {
        // The inner block ends this reference before destroyInstance, after which it would refer
        // to a destroyed engine.
        DataEngine& e = DataEngine::Instance();
        EXPECT_EQ(e.settings().mainPageBtnNameArray,
            (std::vector<std::string>{
                "pdtSHSP.png", "pdtZZSP.png", "pdtDLSP.png", "pdtStock.png"}));
        EXPECT_EQ(e.settings().mainPageBtnTagArray, (std::vector<int32_t>{1501, 1502, 1503, 1504}));
        EXPECT_EQ(e.settings().selfselstocklist,
            (std::vector<std::string>{"SH000001", "SZ399001", "SH601519"}));
        EXPECT_EQ(
            e.settings().historystocklist, (std::vector<std::string>{"SH000001", "SZ399001"}));
        e.addSelfSelStock("SH600000");
        e.addHistoryStock("SH600000");
        // Names and tags are parallel arrays, so both are cut down to the same button,
        // pdtStock.png with 1504. The buttons are saved by the explicit call below, while the two
        // stock lists are left for destroyInstance to save.
        EngineInternals::settings(e).mainPageBtnNameArray = {"pdtStock.png"};
        EngineInternals::settings(e).mainPageBtnTagArray = {1504};
        e.saveMainPageBtnList();
    }
    DataEngine::destroyInstance();  // saves the lists

    const DataEngine& e = DataEngine::Instance();
    EXPECT_EQ(e.settings().selfselstocklist.front(), "SH600000");
    // The three default codes plus SH600000 make four.
    EXPECT_EQ(e.settings().selfselstocklist.size(), 4u);
    EXPECT_EQ(e.settings().historystocklist.front(), "SH600000");
    EXPECT_EQ(e.settings().mainPageBtnNameArray, std::vector<std::string>{"pdtStock.png"});
    EXPECT_EQ(e.settings().mainPageBtnTagArray, std::vector<int32_t>{1504});
}

// The cut is made at the end of the file's list. As the latest code stands first, the ten that go,
// SZ300050 to SZ300059, are the ones viewed longest ago.
TEST_F(StoredLists, ALongHistoryFileIsCut)
{
    store("Histroyfile.stk", codeArray(codes(60)));
    const DataEngine& e = DataEngine::Instance();
    EXPECT_EQ(e.settings().historystocklist.size(), 50u);
    EXPECT_EQ(e.settings().historystocklist.back(), "SZ300049");
}

// Taking the id of a picture that cannot be shown would stop the server's copy being fetched.
TEST_F(StoredLists, AStoredAdvertisementThatDoesNotDecodeLeavesItsIdOut)
{
    // The id 17 is a proper number, but the four bytes after it are only the start of a PNG
    // header, so the picture cannot be decoded. The id then stays at -1 and no login image is
    // held.
    store("ad.ad", PlistValue::Array{17, PlistValue::Data{0x89, 'P', 'N', 'G'}});
    const DataEngine& e = DataEngine::Instance();
    EXPECT_EQ(e.settings().imageid, -1);
    EXPECT_TRUE(e.serviceTexts().login_image.empty());
}

// Each file damaged in turn: truncated, not a property list, of the wrong kind, or incomplete.
// Each is moved aside whole before the defaults are written.
TEST_F(StoredLists, DamagedFilesGiveTheDefaults)
{
    // Sixty characters reach past the XML declaration but not to the closing tags, so the text
    // begins like a property list and cannot be parsed to its end.
    const std::string truncated = PlistValue(PlistValue::Array{"SH600000"}).toXml().substr(0, 60);
    // The length 9 in the second row is needed: without it the string would stop at its leading
    // zero byte and the file would be empty. Other rows parse well but have the wrong shape, such
    // as a dictionary for the advertisement, which is stored as an array, or an icon name without
    // its tag.
    const std::vector<std::pair<std::string, std::string>> damage = {
        {"selfselfile.stk", truncated},
        {"Histroyfile.stk", std::string("\x00\x01garbage", 9)},
        {"ad.ad", PlistValue(PlistValue::Dict{{"id", 3}}).toXml()},
        {"MainPageIconList.plist",
            PlistValue(PlistValue::Dict{{"iconName", PlistValue::Array{"a.png"}},
                           {"tagId", PlistValue::Array{}}})
                .toXml()},
        {"FieldSettings.plist",
            PlistValue(PlistValue::Dict{{"rankName", PlistValue::Array{"换手"}}}).toXml()},
        {"RankServerInfo.plist", PlistValue(PlistValue::Array{"10.0.0.1"}).toXml()},
    };
    // The raw bytes are written directly because store takes a property list and could not produce
    // a broken file.
    for (const auto& [name, bytes] : damage)
        ASSERT_TRUE(FileIO::write(path(name), bytes, true));

    const DataEngine& e = DataEngine::Instance();
    EXPECT_TRUE(e.startup().bInitStatus);
    EXPECT_EQ(e.settings().selfselstocklist.size(), 3u);
    EXPECT_EQ(e.settings().historystocklist.size(), 2u);
    EXPECT_EQ(e.settings().imageid, -1);
    EXPECT_EQ(e.settings().mainPageBtnTagArray.size(), 4u);
    EXPECT_EQ(e.settings().nRankField, 509);
    // These two read the files, not the settings in memory, to show that whole default files now
    // stand where the damaged ones were.
    EXPECT_EQ(stored("FieldSettings.plist")["selSort"].array()->size(), 15u);
    EXPECT_EQ(stored("MainPageIconList.plist")["tagId"].array()->size(), 4u);
    for (const auto& [name, bytes] : damage) {
        const std::vector<std::string> kept = keptCopies(name);
        ASSERT_EQ(kept.size(), 1u) << name;
        EXPECT_EQ(FileIO::read(kept[0]), bytes) << name;
    }
}

// A number and an empty string are passed over one by one. The file as a whole does not count as
// damaged, so the codes around them are kept in order and the defaults are not used.
TEST_F(StoredLists, StrayEntriesInAListFileAreDropped)
{
    store("selfselfile.stk", PlistValue::Array{"SH600000", 5, "", "SZ000001"});
    EXPECT_EQ(DataEngine::Instance().settings().selfselstocklist,
        (std::vector<std::string>{"SH600000", "SZ000001"}));
}

}  // namespace
