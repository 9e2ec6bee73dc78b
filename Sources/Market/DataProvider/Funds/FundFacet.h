#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct FundState;

// The funds' part of the engine's face: the requests of the fund lists and of one fund's pages,
// the reader of what they hold and the commands the fund screens change it with. DataEngine
// derives from it, so screens ask the engine itself; the bodies are with the family's parsers.
class FundFacet {
public:
    // ---- Open-fund and money-fund lists (DataEngine+OpenFundLists.cpp) ----
    void requestOpenFundList(int typeId, int direction, int pos, int num);
    void requestOpenFundMoneyList(int typeId, int direction, int pos, int num);
    void forgetOpenFunds();
    void forgetMoneyFunds();

    // ---- The pages of one fund (DataEngine+OpenFundPages.cpp) ----
    void requestOpenFundInfo(std::string_view code);
    void requestOpenFundTrend(std::string_view code);
    void requestOpenFundHolderStock(std::string_view code);
    void requestOpenFundShares(std::string_view code);
    void requestOpenFundStruct(std::string_view code);
    void requestOpenFundDetail(std::string_view code);
    void requestOpenNewsList(std::string_view code);
    void requestOpenNewsCentent(int32_t newsId);
    const FundState& funds() const;
    // The pages whose answers carry no fund code.
    enum class FundPage : uint8_t { Overview, Holdings, Shares, Structure, News };
    bool holdsFundPageOf(FundPage page, std::string_view code) const;
    // Whether the chart's record and value trend are held, both of the fund.
    bool holdsFundChartOf(std::string_view code) const;
    void openFundOfRow(int32_t row, std::string code, std::string name);
    void forgetFundChart();
    void forgetFundPages();
    void forgetFundOverview();
    void forgetFundNews();

protected:
    FundFacet() = default;
    ~FundFacet() = default;
};
