/*
 * Gives the notice's code and prompt the same named text colour.
 */
#include "Market/DataProvider/SPoolNewerInfo.h"

#include "Market/DataProvider/RecordFormat.h"

UIColor SPoolNewerInfo::getCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor SPoolNewerInfo::getPromptColor() const
{
    return RecordFormat::namedColor("clrText");
}
