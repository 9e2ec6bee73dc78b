#pragma once

#include "Graphics/GraphicsContext.h"
#include "Market/CustomClasses/ViewOperation.h"
#include "Market/DataProvider/DataEngineOberverInterface.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <optional>
#include <string>

class UIAlertView;
class ViewBaseController;

// The base of every view that draws itself from quote data. A view is one of the engine's
// receivers from its creation to its destruction, heard before the screens (newest view
// first), and decides from the engine's fields whether an answer concerns it.
class ViewBase : public UIView, public DataEngineOberverInterface {
public:
    // The screen that made the view (may be null); the view does not own it.
    ViewBase(const Rect& frame, ViewBaseController* controller);
    ~ViewBase() override;

    bool isViewReceiver() const override { return true; }

    void attachOperation(ViewOperation* operation) { m_operation.set(operation); }
    void setFontSize(int size) { fontsize = size; }
    // The owning screen while it lives, else null.
    ViewBaseController* ownerController() const;

    virtual std::optional<std::string> getTitle() const { return std::nullopt; }
    // What screens call when they leave or reset a page: a view lets go of the engine records
    // it shows. The base has nothing to let go.
    virtual void clearViewData() {}
    virtual void reset() {}

    // "暂无数据!" in the rectangle, into the current context (the context argument is unused).
    void drawnoDatatext(GraphicsContext* context, const Rect& rt) const;

    // The n-th direct subview (from 0) that is a T or derives from it, else null.
    template <typename T> static T* findSubViewIn(const UIView* view, int index);
    // Aligns the n-th label among the alert's direct subviews (1 is the message).
    static void setTextAlignment(TextAlignment alignment, UIAlertView* alert, int index);

    // Whether the market (numbered as Util::converMarket numbers them) is within its trading
    // window at the local time of day; weekdays and holidays are not considered.
    static bool checkUpdateStatus(int market);

    // Opens the security search screen (back to it when it is already open).
    void findStock();

    // A touch on a drawn view ends here: it is not passed on to the views beneath.
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;

protected:
    int fontsize = 0;
    WeakDelegate<ViewOperation> m_operation;
    bool isnodata = false;

private:
    ViewBaseController* ownerController_ = nullptr;
    std::weak_ptr<const void> ownerAlive_;
};

template <typename T> T* ViewBase::findSubViewIn(const UIView* view, int index)
{
    if (view == nullptr || index < 0) {
        return nullptr;
    }
    for (const auto& subview : view->subviews()) {
        T* match = dynamic_cast<T*>(subview.get());
        if (match != nullptr && index-- == 0) {
            return match;
        }
    }
    return nullptr;
}
