#pragma once

#include "Market/DataProvider/Account/AccountState.h"

#include <cstdint>

class DataEngine;

// The account family as the engine holds it: login, registration, brokers, the server's time and
// the CRM services, written by the family's parsers and the engine's account commands. Screens
// read it through DataEngine::account(); tests set it through EngineInternals. The parsers refuse
// an answer they cannot read whole; phone numbers, passwords and the texts of these answers never
// reach the log.
class AccountFamily {
public:
    // The engine: a login keeps the user's standing in the settings and stores the account.
    explicit AccountFamily(DataEngine& engine)
        : engine_(engine)
    {
    }
    AccountFamily(const AccountFamily&) = delete;
    AccountFamily& operator=(const AccountFamily&) = delete;

    // The engine's family, for the dispatch's rows.
    static AccountFamily& of(DataEngine& e);

    const AccountState& state() const { return state_; }

    // Login: the answer replaces userpower, keeps the session id and, for a login that keeps
    // the account, stores the user name and the enciphered password in user.plist.
    bool parseNewMobileLogin(const uint8_t* data, int length);
    bool parseUserLevel(const uint8_t* data, int length);
    bool parseLoginId(const uint8_t* data, int length);
    // The desktop-account login's answer is read and discarded.
    bool parsePcUserLogiin(const uint8_t* data, int length);

    // Broker information: the broker names, or one broker's order and quote servers.
    bool parseDelegateInfo(const uint8_t* data, int length);
    bool parseServerTime(const uint8_t* data, int length);

    // Registration and recommendation results go to regresult.
    bool parseUserReg(const uint8_t* data, int length);
    // A bound number (result 0) sets vaild_userid and reg_mobilephone from bindMobileNoTmp and
    // stores userid, Phone and the device id marked with "A" in user.plist; any other result
    // sets vaild_userid to 0.
    bool parseValidReg(const uint8_t* data, int length);
    bool parseMobilePhone(const uint8_t* data, int length);

    // Result in selStk_Result. A successful download replaces selfselstocklist with every code it
    // carries (none: the list stays); a successful synchronise fills selfselstocklisttmp.
    bool parseSelStock(const uint8_t* data, int length, int type);
    bool parseCrmSelfStock(const uint8_t* data, int length);
    bool parseComPws(const uint8_t* data, int length);
    bool parseComService(const uint8_t* data, int length);

private:
    DataEngine& engine_;
    AccountState state_;
    friend struct EngineInternals;
    // The account's requests and commands keep what they send and what the user chose; the
    // settings' loading takes the stored account from user.plist.
    friend class DataEngine;
    friend class AccountFacet;
    friend class SettingsFacet;
};
