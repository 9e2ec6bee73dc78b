#include "Market/DataProvider/DataEngine.h"

// The engine's start-up steps and notification handlers in their plainest form: no stored
// servers, no settings files, no request bookkeeping. The server-list, settings and request
// code each define their own steps beside their code in place of these.

// Stored quote servers (RankServerInfo.plist). None yet: the engine starts in the scheduling phase.
bool DataEngine::loadRankServerInfo()
{
    return false;
}


// User settings file and stored lists.
void DataEngine::InitUserInfo() {}
void DataEngine::InitMainPageIconList() {}
void DataEngine::InitFieldSettings(bool) {}
void DataEngine::loadUserData() {}
void DataEngine::loadMainPageBtnList() {}
void DataEngine::saveUserData() {}

// Request bookkeeping and the network activity indicator.
void DataEngine::requsetCallBack(const Notification&) {}
void DataEngine::responseCallback(const Notification&) {}
