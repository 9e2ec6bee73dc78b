#include "ShownSecurity.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/SecurityState.h"

namespace {

constexpr int32_t kShare = 1;

}  // namespace

ShownSecurity::ShownSecurity(const TourSecurity& share)
{
    DataEngine& engine = DataEngine::Instance();
    const SecurityState& shown = engine.security();
    code_ = shown.stk_code;
    name_ = shown.stk_name;
    type_ = shown.stk_type;
    engine.openSecurity({.code = share.code, .name = share.name, .type = kShare});
}

ShownSecurity::~ShownSecurity()
{
    DataEngine::Instance().openSecurity({.code = code_, .name = name_, .type = type_});
}
