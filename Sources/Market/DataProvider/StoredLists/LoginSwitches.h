#pragma once

#include "Market/DataProvider/DataEngine.h"

// The login screen's switches (DataEngine::keepLoginSwitches), stored when user.plist exists;
// with the user name not kept, no password stays in it.
struct DataEngine::LoginSwitches {
    bool saveUserName = true;
    bool autoLogin = true;
};
