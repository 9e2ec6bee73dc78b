#pragma once

#include "Market/CustomClasses/ViewBase.h"

#include <cstdint>
#include <memory>

class UIAlertView;

// The service's verdict on a recommendation of friends, told in an alert as each answer comes:
// sent, a wrong number, not logged in, or an error along the way; a result the service does not
// name shows nothing. It draws nothing of its own. No screen places it: the recommend screen
// tells the same verdicts itself.
class RecommandView : public ViewBase {
public:
    using ViewBase::ViewBase;

    // The verdict on a recommendation's result code; none for a code the service does not name.
    static const char* verdictOf(int32_t result);

    void responseMobilePhone(const void*) override;

    // The alert of the last verdict told, else null.
    const UIAlertView* verdict() const { return verdict_.get(); }

private:
    std::shared_ptr<UIAlertView> verdict_;
};
