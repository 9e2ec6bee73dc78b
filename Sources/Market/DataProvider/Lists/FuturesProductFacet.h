#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FuturesProductState;
struct FuturesCategoryChoice;

// The futures products' part of the engine's face: their requests, the reader of the categories
// and products held and the commands the futures screens change them with. DataEngine derives
// from it, so screens ask the engine itself; the bodies are with the family's parsers in
// DataEngine+FuturesProducts.cpp.
class FuturesProductFacet {
public:
    void requestProductCategory();
    void requestProductList(
        uint32_t classId, uint16_t typeId, int8_t direction, int16_t pos, int16_t num);
    const FuturesProductState& futuresProducts() const;
    void setFuturesMarkets(std::vector<std::string> markets);
    void chooseFuturesMarket(std::string market);
    void chooseProductCategory(FuturesCategoryChoice choice);
    void nameProductCategory(std::string name);
    void openProductOfRow(int32_t row, std::string code);
    void stepToProductRow(int32_t row);
    void forgetProducts();

protected:
    FuturesProductFacet() = default;
    ~FuturesProductFacet() = default;
};
