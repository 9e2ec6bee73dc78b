#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class SecurityBaseInfoView;

// A screen of the futures quote summary alone, titled with the name of the engine's current
// security once its static record has come. No screen of the application opens it; it asks
// for nothing itself.
class SecurityBaseInfoViewController : public ViewBaseController {
public:
    static constexpr Rect kPanelFrame{0, 0, 320, 370};

    void loadSelfView() override;
    void responseSecurityStatic(const void*) override;

    SecurityBaseInfoView& panel() const { return *baseinfoView; }

private:
    std::shared_ptr<SecurityBaseInfoView> baseinfoView;
};
