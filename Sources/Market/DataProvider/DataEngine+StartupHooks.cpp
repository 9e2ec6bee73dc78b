#include "Market/DataProvider/DataEngine.h"

// The engine's start-up steps and notification handlers in their plainest form: no network
// server list, no request bookkeeping. The server-list and request code each define their own
// steps beside their code in place of these.

void DataEngine::InitSockMangeServerList() {}
void DataEngine::InitSockServerList() {}

// Request bookkeeping and the network activity indicator.
void DataEngine::requsetCallBack(const Notification&) {}
void DataEngine::responseCallback(const Notification&) {}
