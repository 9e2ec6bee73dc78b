/*
 * Takes a receiver off the list it is attached to when destroyed.
 */
#include "Market/DataProvider/DataEngineOberverInterface.h"

#include "Market/DataProvider/DataEngineObserver.h"

DataEngineOberverInterface::~DataEngineOberverInterface()
{
    if (attachedTo_)
        attachedTo_->deatchObserver(this);
}
