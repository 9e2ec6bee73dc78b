/*
 * Shows the share for as long as the object lives: construction keeps the engine's current
 * security and opens the share, and destruction opens the kept one again.
 */
#include "ShownSecurity.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Util/SecurityKind.h"

namespace {

// The kind of the shares that have Level-2 records and attention trends.
constexpr SecurityKind kShare = SecurityKind::ThreeDecimals1;

}  // namespace

ShownSecurity::ShownSecurity(const TourSecurity& share)
{
    DataEngine& engine = DataEngine::Instance();
    // This refers to the engine's own record, so its fields are copied out before openSecurity is
    // called.
    const SecurityState& shown = engine.security();
    code_ = shown.stk_code;
    name_ = shown.stk_name;
    type_ = shown.stk_type;
    engine.openSecurity({.code = share.code, .name = share.name, .type = int32_t(kShare)});
}

ShownSecurity::~ShownSecurity()
{
    DataEngine::Instance().openSecurity({.code = code_, .name = name_, .type = type_});
}
