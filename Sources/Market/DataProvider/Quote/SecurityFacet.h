#pragma once

#include "Util/PriceFormat.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

class SecurityDynamic;
struct SecurityState;
class StkMinute;

// The current security's part of the engine's face: the requests of its minute trend, dynamic
// quote and static and dynamic records, the reader of its state with the values a record is
// formatted with, and the commands that open a security. DataEngine derives from it, so screens
// ask the engine itself; the bodies are with the family's parsers (Quote/DataEngine+*.cpp,
// Minute/DataEngine+Minute.cpp).
class SecurityFacet {
public:
    // ---- Minute trend (Minute/DataEngine+Minute.cpp) ----
    void requestMinute(std::string_view code);
    void requestMargMinute();
    // The minute trend held when it is the security's (its answers carry no code): the one
    // reader of the trend for what is drawn of it. Null while none, or another security's, is
    // held, and for an empty code.
    StkMinute* minuteTrendOf(std::string_view code) const;
    // Whether minute points of the security are held: only they go on from what is held.
    bool holdsMinuteTrendOf(std::string_view code) const;
    void completeMinuteTrend();

    // ---- Dynamic quote (DataEngine+DynamicQuote.cpp) ----
    void requestDynamic(std::string_view code);

    // ---- Security data (DataEngine+SecurityData.cpp) ----
    void requestSecuritySData(std::string_view code);
    void requestSecurityDData(std::string_view code);
    int getSecurityType() const;                 // 1 without a static record
    int getSecurityBit() const;                  // decimal digits; 2 without
    PriceFormat getSecurityPriceFormat() const;  // the type's price width and the digits
    int getSecurityVolUnit() const;              // shares per trading unit; 100 without
    int getSecurityLastClose() const;            // 0 without
    int getSecurityYPosition() const;            // 0 without
    int getSecurityYSettlement() const;          // previous settlement; 0 without
    const SecurityState& security() const;
    // The dynamic record held when it is the security's (its answers carry no code); null while
    // none or another security's is held.
    SecurityDynamic* dynamicOf(std::string_view code) const;

    // ---- Opening a security (DataEngine+OpeningSecurity.cpp) ----
    // Their parameters (Quote/SecurityOpening.h, Quote/ShownRecord.h).
    enum class SecurityOriginList : int32_t;
    struct SecurityOrigin;
    struct SecurityOpening;
    enum class ShownRecord;
    void openSecurity(const SecurityOpening& opening);
    void openFuturesContract(std::string_view code, std::string_view name);
    void setSecurityOrigin(SecurityOrigin origin);
    void moveToOriginRow(int32_t row);
    void forgetOpenedCode();
    void forgetShown(std::initializer_list<ShownRecord> records);

protected:
    SecurityFacet() = default;
    ~SecurityFacet() = default;
};
