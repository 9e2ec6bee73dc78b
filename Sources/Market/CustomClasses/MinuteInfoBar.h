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

// What a plain minute info bar's owner hears: the pressed button (tag 0 the right-hand one,
// 1 the one left of it) with both stored numbers, whichever was pressed.
class InfoBarOperation : public UIDelegate {
public:
    virtual void InfoBarClick(UIButton& button, int32_t buttonIndex, int32_t button2Index) = 0;
};

// The price on the plain bars: the text centred, led by a white arrow pointing the way the
// price moved when it moved (`nzf` positive up, negative down, 0 none) and is not "--".
class MinuteInfoPriceLabel : public UILabel {
public:
    MinuteInfoPriceLabel();

    // The caller asks for the redraw.
    void setZFVal(int32_t nzf) { nzf_ = nzf; }
    int32_t zfVal() const { return nzf_; }

    void drawRect(const Rect& rect) override;

private:
    int32_t nzf_ = 0;
};

// The plain one-line quote bar over a minute chart: price badge, change, change percent and
// one or two titled buttons at the right end. Its views are placed at the layout after a size
// change or a button shown or hidden. The stock
// form fills itself from the engine's dynamic quote; the variants differ in layout and source.
class MinuteInfoBar : public ViewBase {
public:
    static constexpr int kButtonTag = 0;
    static constexpr int kButton2Tag = 1;

    MinuteInfoBar(const Rect& frame, ViewBaseController* controller);

    void attach(InfoBarOperation* operation) { operation_.set(operation); }
    void setBtnTitle(const std::string& title, int32_t index);
    void setBtn2Title(const std::string& title, int32_t index);
    const std::string& btnTitle() const { return btnTitle_; }
    const std::string& btn2Title() const { return btn2Title_; }
    void setBtnHidden(bool hidden);
    void setBtn2Hidden(bool hidden);

    // A grey badge without text or arrow, no change texts.
    void clearViewData() override;
    // The stock quote: shown when the engine holds the security and its dynamic record.
    void responseDynamic(const void*) override;

    const UIView& container() const { return *infoBarView_; }
    const MinuteInfoPriceLabel& priceBadge() const { return *newPrice_; }
    const UILabel& changeLabel() const { return *zdVal_; }
    const UILabel& changePercentLabel() const { return *zfVal_; }
    const UIButton& button() const { return *BTN1_.button; }
    const UIButton& button2() const { return *BTN2_.button; }

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;
    // The fund form's drawing clears the badge's background.
    bool drawingChangesState() const override { return true; }

protected:
    enum class Layout { Base, Stock, Futures, Fund };

    MinuteInfoBar(const Rect& frame, ViewBaseController* controller, Layout layout);

    // The quote of a dynamic record (stock or futures), or no arrow without one.
    template <typename Record> void showQuote(Record* record);
    // The futures quote, as the futures forms show it.
    void displayInfoCnts();
    MinuteInfoPriceLabel& badge() { return *newPrice_; }

private:
    struct Button {
        std::shared_ptr<UIButton> button;
        std::shared_ptr<UIImageView> divider;
    };

    Button makeButton(int tag);
    void placeButton(const Button& button, const Rect& frame, const std::string& title);
    void infoBarAction(UIControl& button);

    Layout layout_;
    std::shared_ptr<UIView> infoBarView_;
    std::shared_ptr<MinuteInfoPriceLabel> newPrice_;
    std::shared_ptr<UILabel> zdVal_;
    std::shared_ptr<UILabel> zfVal_;
    Button BTN1_;
    Button BTN2_;
    std::string btnTitle_;
    int32_t btnIndex_ = 0;
    std::string btn2Title_;
    int32_t btn2Index_ = 0;
    WeakDelegate<InfoBarOperation> operation_;
};

// Two buttons, the change percent widened over the change while the second shows.
class StockMinuteInfoBar : public MinuteInfoBar {
public:
    StockMinuteInfoBar(const Rect& frame, ViewBaseController* controller);
};

// Filled from the futures dynamic record; one button unless the second is shown.
class FutureMinuteInfoBar : public MinuteInfoBar {
public:
    FutureMinuteInfoBar(const Rect& frame, ViewBaseController* controller);
    void responseSecurityDynamic(const void*) override;
    using MinuteInfoBar::displayInfoCnts;
};

// The base layout; it fills from the stock quote as the base does, and can be told to show
// the futures quote.
class FutureMinuteFullScreenInfoBar : public MinuteInfoBar {
public:
    using MinuteInfoBar::MinuteInfoBar;
    using MinuteInfoBar::displayInfoCnts;
};

// A badge on a clear background and one button, nothing else.
class FundMinuteInfoBar : public MinuteInfoBar {
public:
    FundMinuteInfoBar(const Rect& frame, ViewBaseController* controller);
    // A clear badge without text.
    void clearViewData() override;
};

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
// text, colour, background and arrow; the bar only shows them. Its views are placed at the
// layout after a size change; every drawing of the bar hides the arrow until the screen shows it
// again.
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

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;
    // Its drawing hides the price arrow.
    bool drawingChangesState() const override { return true; }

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
