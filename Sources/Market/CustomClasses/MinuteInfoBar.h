#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/WeakDelegate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// What the extended bar's owner hears: a page button, tag 0 for the previous security of the
// screen's list, 1 for the next.
class InfoBarExOperation : public UIDelegate {
public:
    virtual void InfoBarBtnClick(UIButton& button) = 0;
};

// The four name/value pairs of the extended bar: two above, two below.
enum class InfoPair { First = 0, Second = 1, Third = 2, Fourth = 3 };

// The direction arrow beside the price; any other value hides it.
enum class PriceArrow : int32_t { Hidden = 0, Up = 1, Down = 2 };

// The quote summary strip over the chart screens: the last price large on a coloured
// background with a direction arrow, change and change percent under it, previous and next
// buttons, and four name/value pairs on a strip of their own. The owning screen writes every
// text, colour, background and arrow; the bar only shows them. Its content is rebuilt from
// these fields on every draw, and a rebuild hides the arrow until the screen shows it again.
class MinuteInfoBarEx : public ViewBase {
public:
    static constexpr int kPreviousPageTag = 0;
    static constexpr int kNextPageTag = 1;

    MinuteInfoBarEx(const Rect& frame, ViewBaseController* controller);

    void attach(InfoBarExOperation* operation) { operation_.set(operation); }

    // Shown stretched behind the price; none leaves the background empty.
    void setPriceBGImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& BGImg() const { return BGImg_; }
    void setPriceVal(const std::string& text);
    void setZDFVal(const std::string& text);
    void setLabelNameText(InfoPair pair, const std::string& text);
    void setLabelValText(InfoPair pair, const std::string& text);
    void setLabelValTextColor(InfoPair pair, const UIColor& color);
    void showPriceArrow(PriceArrow arrow);
    // Back to the flat background without arrow; every value and the second name emptied,
    // the other names kept.
    void clearViewData() override;

    const UIView& container() const { return *infoBarView_; }
    const UILabel& priceLabel() const { return *newPriceVal_; }
    const UILabel& changeLabel() const { return *zdfVal_; }
    const UILabel& nameLabel(InfoPair pair) const { return *pairs_[size_t(pair)].name; }
    const UILabel& valueLabel(InfoPair pair) const { return *pairs_[size_t(pair)].value; }
    const UIImageView& arrowView() const { return *arrowImgV_; }
    const UIImageView& priceBackgroundView() const { return *BGImgV_; }

    void drawRect(const Rect& rect) override;

protected:
    struct Pair {
        std::shared_ptr<UILabel> name;
        std::shared_ptr<UILabel> value;
    };

    // Places the price, the buttons and the pairs into the emptied container.
    virtual void placeContent(const Rect& rect);
    void addToContainer(const std::shared_ptr<UIView>& view, const Rect& frame);
    // The strip the pairs sit on.
    void addNameStrip(const Rect& frame);
    Pair& pair(InfoPair which) { return pairs_[size_t(which)]; }

    std::shared_ptr<UIView> infoBarView_;
    std::shared_ptr<UIImageView> BGImgV_;
    std::shared_ptr<UIImageView> arrowImgV_;
    std::shared_ptr<UIImage> BGImg_;
    std::shared_ptr<UILabel> newPriceVal_;
    std::shared_ptr<UILabel> zdfVal_;
    std::array<Pair, 4> pairs_;
    std::shared_ptr<UIButton> pageUp_;
    std::shared_ptr<UIButton> pageDown_;

private:
    std::shared_ptr<UIButton> makePageButton(const char* imageName, int tag);
    void pageBtnAction(UIControl& button);

    WeakDelegate<InfoBarExOperation> operation_;
};

// The open-fund chart's form: the value at the left and two pairs in one row.
class FundMinuteInfoBarEx : public MinuteInfoBarEx {
public:
    FundMinuteInfoBarEx(const Rect& frame, ViewBaseController* controller);

protected:
    void placeContent(const Rect& rect) override;
};
