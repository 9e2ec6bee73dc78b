// The current security's accessors of Util. They live in the engine's layer because they read
// the engine's static record, and the formatting layer sits below the engine.
#include "Util/Util.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/SecurityStatic.h"

int Util::getSecurityType()
{
    const auto& record = DataEngine::Instance().security.securitystaticlist;
    return record ? record->type : 1;
}

int Util::getSecurityBit()
{
    const auto& record = DataEngine::Instance().security.securitystaticlist;
    return record ? record->median : 2;
}
