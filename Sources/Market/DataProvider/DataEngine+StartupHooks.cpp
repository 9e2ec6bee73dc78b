#include "Market/DataProvider/DataEngine.h"

// Start-up steps and notification handlers whose owners have not landed yet. Each owner
// removes its definitions from here and defines them beside its own code.

// Stored quote servers (RankServerInfo.plist). None yet: the engine starts in the scheduling phase.
bool DataEngine::loadRankServerInfo()
{
    return false;
}

void DataEngine::InitSockMangeServerList() {}
void DataEngine::InitSockServerList() {}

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
