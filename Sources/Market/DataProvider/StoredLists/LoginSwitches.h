#pragma once

#include "Market/DataProvider/StoredLists/SettingsFacet.h"

// The login screen's switches (DataEngine::keepLoginSwitches), stored when user.plist exists;
// with the user name not kept, no password stays in it.
struct SettingsFacet::LoginSwitches {
    bool saveUserName = true;
    bool autoLogin = true;
};
