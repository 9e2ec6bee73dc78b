#include "Market/DataProvider/DataEngine.h"

// The engine's notification handlers in their plainest form, until the request bookkeeping
// defines its own beside its code.
void DataEngine::requsetCallBack(const Notification&) {}
void DataEngine::responseCallback(const Notification&) {}
