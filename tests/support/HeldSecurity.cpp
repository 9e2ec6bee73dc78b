/*
 * Sets up and reads the engine's current security for tests, so that they need not know the layout
 * of its state. The writers go through EngineInternals::security and change only the fields they
 * name, so kind, code and records can be set independently.
 */
#include "support/HeldSecurity.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "support/EngineInternals.h"

#include <utility>

namespace HeldSecurity {

void setKind(DataEngine& e, int32_t kind)
{
    EngineInternals::security(e).stk_type = kind;
}

int32_t kind(const DataEngine& e)
{
    return e.security().stk_type;
}

// Changes the code alone: records held for an earlier security stay in place until they are
// replaced.
void show(DataEngine& e, std::string_view code)
{
    EngineInternals::security(e).stk_code = code;
}

void holdStatic(DataEngine& e, std::shared_ptr<SecurityStatic> record)
{
    EngineInternals::security(e).securitystaticlist = std::move(record);
}

void holdDynamic(DataEngine& e, std::string_view code, std::shared_ptr<SecurityDynamic> record)
{
    SecurityState& held = EngineInternals::security(e);
    held.securitydynamiclist = std::move(record);
    // Names the record's owner along with the record, whatever code is on show, so a test can hold
    // one security's record while another is shown.
    EngineInternals::holdAsOf(held.dynamicOwner, code);
}

void holdQuote(DataEngine& e, std::shared_ptr<Stkdynamic> quote)
{
    EngineInternals::security(e).stk_dynamic = std::move(quote);
}

void holdMinuteTrend(DataEngine& e, std::string_view code, std::shared_ptr<StkMinute> trend)
{
    SecurityState& held = EngineInternals::security(e);
    held.stk_minute = std::move(trend);
    held.minuteTrendCode = code;
}

// The pointer does not own the trend, so holding another trend may leave it dangling.
StkMinute* minuteTrend(DataEngine& e)
{
    return EngineInternals::security(e).stk_minute.get();
}

bool parseStaticAnswer(DataEngine& e, const uint8_t* data, int length)
{
    return SecurityFamily::of(e).parseSecuritySData(data, length);
}

}  // namespace HeldSecurity
