#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class StockList;
struct QuoteListState;

// The quote lists' and rankings' part of the engine's face: their requests, the reader of the
// rows held and the commands the list screens change them with. DataEngine derives from it, so
// screens ask the engine itself; the bodies are in DataEngine+QuoteLists.cpp, the answers' in
// DataEngine+QuoteListAnswers.cpp.
class QuoteListFacet {
public:
    void requestStockList(uint16_t list, uint16_t field, uint16_t typeId, uint8_t direction,
        uint16_t pos, uint16_t num);
    void requestSelfStockList(uint16_t list, uint16_t pos, uint16_t field, uint16_t num);
    const QuoteListState& quoteLists() const;
    void forgetMarketList();
    void countMarketListAfresh();
    void forgetOwnListRows(uint16_t list);
    void orderOwnListRows(uint16_t list, std::vector<std::shared_ptr<StockList>> rows);
    void openSectorOfRow(int32_t row);
    void nameShownSector(std::string name);
    void forgetSectorMembers();
    void ownStockNamesForHomePage();
    void ownStockNamesForEditor();

protected:
    QuoteListFacet() = default;
    ~QuoteListFacet() = default;
};
