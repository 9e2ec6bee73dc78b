/*
 * Attaches the receiver to the engine's observer as it is built.
 */
#include "ParsedAnswers.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"

ParsedAnswers::ParsedAnswers()
{
    DataEngine::Instance().observer->attachObserver(this);
}
