#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class UITabelList;

// What the client knows of the logged-in user: name, bound number, points and level, and each
// of the 14 paid rights with its state and end date. It asks for nothing: the rows are read
// from the engine each time the screen is shown, and the list starts from its top.
class AccountInfoController : public ViewBaseController {
public:
    static constexpr int kShownRights = 14;

    AccountInfoController();

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;

    UITabelList& list() const { return *rightTV; }

private:
    void loadData();

    std::shared_ptr<UITabelList> rightTV;
};
