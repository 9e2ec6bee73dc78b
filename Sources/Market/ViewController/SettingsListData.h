#pragma once

#include "Foundation/PlistValue.h"
#include "Market/CustomClasses/UITableViewBaseController.h"
#include "UIKit/UIAlertViewDelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIAlertView;

// The settings the two reusable settings lists edit; a list's view type is its kind.
enum class SettingsListKind : int32_t {
    StockPoolPopUps = 0,    // multiple choice: one pop-up switch per pool
    StockPoolMessages = 1,  // multiple choice: the SMS alert mask, bit i for row i
    StartPage = 3,
    F10Style = 4,
    CommentaryPopUp = 5,
    AutoLock = 6,
    DataClearing = 7,
};

// The rows a list of the kind shows, in order; the settings hub adds them before opening it.
const std::vector<std::string>& settingsListRows(SettingsListKind kind);

// The start page each row of the start-page list stands for: the row index is the value the
// start-up understands (0 share list, 1 national indexes, 2 global indexes, 3 home, 4 news).
inline constexpr int32_t kStartPageHome = 3;

// A list in which several rows can be checked, its states kept by row title (0 or 1).
class MultipleChoiceStates {
public:
    virtual ~MultipleChoiceStates() = default;
    virtual void setSelState(const std::map<std::string, int32_t>& states) = 0;
    virtual std::map<std::string, int32_t> getSelStateInfo() const = 0;
};

// The data side of both settings lists: marks the current choice when a list shows, keeps the
// user's changes in working copies while it is shown, and on saving applies them, writes
// user.plist and tells the server or the platform. The clearing list asks for a confirmation
// and clears what the confirmed row names.
class SettingsListData : public TableOperation, public UIAlertViewDelegate {
public:
    void datainit(UITableViewBaseController& list) override;
    void onClicked(UITableViewBaseController& list, NSIndexPath selidx) override;
    void saveData(UITableViewBaseController& list) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex) override;

    // The own stocks and the recently viewed codes, in memory: their files follow at the
    // engine's next saveUserData.
    static void clearSelfStockData();
    static void clearHistoryData();
    // The account: its fields, their user.plist keys, the session; then logs in again without it.
    static void clearUserData();
    // Sets the keys in user.plist, ends the session and logs in again with the user id and the
    // bound number the engine holds, without a name or password.
    static void logInAgain(const PlistValue::Dict& storedKeys);

private:
    struct WorkingCopies {
        int32_t superSPool1 = 0, superSPool2 = 0, superSPoolNewer = 0;
        int32_t homePageIndex = kStartPageHome;
        int32_t f10InfoIndex = 0;
        bool enableRealInfo = false;
        bool disAutoLockScreen = false;
    };

    static std::optional<SettingsListKind> kindOf(const UITableViewBaseController& list);
    static void markRow(UITableViewBaseController& list, std::optional<int> row);
    void confirmClearing(int row);

    WorkingCopies copies_;
    std::shared_ptr<UIAlertView> alertClearData;
};
