#pragma once

#include "Market/CustomClasses/SimpleListTableViewC.h"
#include "Market/CustomClasses/ViewBaseController.h"

#include <array>
#include <memory>

class UISegmentedControl;

// The settings hub: three lists under a segmented band (function settings, account management,
// help). Each row names what it opens: another screen, the single-choice settings list filled
// with a kind's rows, a web page, or a question. The hub keeps no setting of its own.
class SystemSettingsController : public ViewBaseController, public TableOperation {
public:
    static constexpr int kSegments = 3;
    static constexpr int kReLoginTag = 1;
    static constexpr int kReBindTag = 2;

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    // The segment to show (0 to 2); nType keeps the last one when an opening passes none.
    void setNType(int32_t segment) override { nType = segment; }
    int32_t getNType() const { return nType; }

    using ViewBaseController::onClicked;
    void onClicked(UITableViewBaseController& list, NSIndexPath selidx) override;
    void datainit(UITableViewBaseController&) override {}
    void saveData(UITableViewBaseController&) override {}
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) override;
    void responseNameSelfSel(int32_t operation) override;

    // Fills the screen manager's single-choice list with the kind's rows and opens it.
    static void switchSimpleListSettings(int32_t kind);

    SystemSetTableViewC& list(int segment) const { return *lists_[std::size_t(segment)]; }
    UISegmentedControl& segmentedControl() const { return *m_segmentedControl; }

    // What a row does when tapped; the argument is the row's screen, list kind or page.
    using RowAction = void (SystemSettingsController::*)(int);
    struct Row {
        const char* title;
        const char* detail;
        RowAction tap;
        int argument;
    };

    // The row actions: a screen by its slot, the settings list of a kind, a web page, the login
    // (or the re-login question), the phone binding (or the re-binding question).
    void openScreen(int slot);
    void openSettingsList(int kind) { switchSimpleListSettings(kind); }
    void openWebPage(int page);
    void logIn(int);
    void bindPhone(int);

private:
    void segmentAction(UIControl&);
    void loadViewByIndex(int index);
    void ask(std::shared_ptr<UIAlertView>& alert, const char* message, int tag);
    void reLogin();

    std::shared_ptr<UISegmentedControl> m_segmentedControl;
    std::array<std::shared_ptr<SystemSetTableViewC>, kSegments> lists_;
    std::shared_ptr<UIAlertView> reLoginAlert, reBindAlert;
    int32_t nType = 0;
};
