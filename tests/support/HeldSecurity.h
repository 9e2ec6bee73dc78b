#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class DataEngine;
class SecurityDynamic;
class SecurityStatic;
class StkMinute;
class Stkdynamic;

// The engine's current security as a test holds it: the kind it was opened as and the records its
// answers would have brought. Defined in HeldSecurity.cpp and naming none of the engine's state,
// so that a test which only holds a security does not recompile when that state changes; a test
// that reads or writes the state's other fields includes Quote/SecurityState.h itself.
namespace HeldSecurity {

void setKind(DataEngine& e, int32_t kind);
int32_t kind(const DataEngine& e);
// The security the screens show, as opening it makes it.
void show(DataEngine& e, std::string_view code);

// Each replaces the record held; null holds none.
void holdStatic(DataEngine& e, std::shared_ptr<SecurityStatic> record);
// The dynamic record held is the security's with that code, as if its request had named it.
void holdDynamic(DataEngine& e, std::string_view code, std::shared_ptr<SecurityDynamic> record);
void holdQuote(DataEngine& e, std::shared_ptr<Stkdynamic> quote);
// The trend as the answer to the whole trend asked for the code.
void holdMinuteTrend(DataEngine& e, std::string_view code, std::shared_ptr<StkMinute> trend);
// The minute trend held; null when none is.
StkMinute* minuteTrend(DataEngine& e);

// A security answer's static record, parsed as the engine parses one (its code also goes to the
// front of the recently viewed list).
bool parseStaticAnswer(DataEngine& e, const uint8_t* data, int length);

}  // namespace HeldSecurity
