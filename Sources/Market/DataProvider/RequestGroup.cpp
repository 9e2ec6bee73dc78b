#include "Market/DataProvider/RequestGroup.h"

#include "Market/DataProvider/DataEngine.h"

// Opening the engine's group again would drop what the enclosing group holds, and closing it
// would send that group half built, so a group inside another only adds to it.
RequestGroup::RequestGroup(DataEngine& engine, QueueStart start)
    : engine_(engine)
    , opened_(!engine.isgrouppack)
{
    if (!opened_)
        return;
    if (start == QueueStart::DropUnsent)
        engine_.clearRequestQueue(true);
    engine_.beginGroupPack();
}

RequestGroup::~RequestGroup()
{
    if (opened_)
        engine_.endGroupPack();
}
