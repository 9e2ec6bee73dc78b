#pragma once

// Drops the mobile number bound to the account (in the engine and in user.plist) and the
// session, and logs in again without a number.
void clearBindPhoneNumber();
