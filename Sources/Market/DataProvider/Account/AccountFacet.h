#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct AccountState;

// The account's part of the engine's face: the login, the broker information, server time and
// keep-alive, the registration, the own stocks kept on the server and the CRM services, the
// reader of the account held and the commands the screens change it with. DataEngine derives
// from it, so screens ask the engine itself; the bodies are with the family's parsers in the
// folder's DataEngine+*.cpp files.
class AccountFacet {
public:
    // ---- Login (DataEngine+Login.cpp) ----
    void requestUserL2Login(
        int32_t userId, std::string_view mobile, std::string_view username, std::string_view pws);
    void requestUserLevel();
    void requestLoginId(int first, std::string_view name);
    void requestPcUserLogiin(std::string_view username, std::string_view pws);
    const AccountState& account() const;

    // ---- Broker information, server time and keep-alive (DataEngine+StartupMessages.cpp) ----
    void requestDelegageInfo(int first, int cid);
    void requestServerTime();
    void requestHeartBeat();

    // ---- Registration and phone binding (DataEngine+Registration.cpp) ----
    void requestUserReg(std::string_view mobile);
    void requestValidReg(std::string_view mobile, int32_t code);
    bool requestMobilePhone(
        std::span<const std::string> numbers, int len, std::string_view username);

    // ---- Own stocks on the server and CRM services (DataEngine+OwnStockSync.cpp) ----
    void requestSelStockByUserName(
        uint8_t operation, std::string_view username, std::string_view userpwd);
    void requestSelStockByMobilePhone(uint8_t operation, int32_t userid, std::string_view mobileno);
    void requestCrmSelfStock(std::string_view user, std::string_view pws, uint8_t type,
        std::span<const std::string> codes, int32_t cint);
    void requestComPws(std::string_view text, int32_t type);
    void requestComService(std::string_view first, std::string_view second);

    // ---- What the user does with the account (DataEngine+AccountCommands.cpp) ----
    void awaitLogin();
    void giveUpLogin();
    void markLoggedOut();
    void endSession();
    void forgetAccount();
    void forgetBoundNumber();
    void forgetNumberBeingBound();
    void forgetUserId();
    void noteNumberBeingBound(std::string number);
    bool keepBoundNumber(std::string_view number);

protected:
    AccountFacet() = default;
    ~AccountFacet() = default;
};
