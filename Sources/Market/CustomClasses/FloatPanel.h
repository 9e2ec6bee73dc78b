#pragma once

#include "Graphics/TextStyle.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>
#include <vector>

// One row of a cursor read-out: a fixed caption and the value under the cursor in its colour.
struct FloatItem {
    std::string title;
    std::string value;
    UIColor clr = UIColor::white();
};

// The bordered box beside a chart's cursor that lists the values of the bar or minute under it,
// one row per item: the caption at the left, the value at the right. The owning chart adds the
// rows once, then rewrites values as the cursor moves; a value or colour that changed redraws
// only where its old or new text stands. It holds no quote data and hears no answers.
class FloatPanel : public UIView {
public:
    explicit FloatPanel(const Rect& frame);

    void addFLoatItem(std::shared_ptr<FloatItem> item);
    // Rewrites the value of the row at the index and, when it changed, redraws where it stands;
    // an index outside the rows is ignored (and logged), so a chart that asks for a row it
    // never added changes nothing.
    void modifyitem(int index, const std::string& value, const UIColor& clr);
    const std::vector<std::shared_ptr<FloatItem>>& items() const { return items_; }

    // The height of one row in the last drawn rectangle; 0 without rows.
    virtual int getRowHeight() const;
    const Rect& rtclient() const { return rtclient_; }
    void setRtclient(const Rect& rect) { rtclient_ = rect; }

    void drawRect(const Rect& rect) override;

protected:
    // Texts and a border along the axes.
    bool drawsPartsAlike() const override { return true; }
    // The distance between the tops of two rows in the bounds.
    virtual double rowStep() const;
    // Where the item's value is drawn, in bounds coordinates.
    virtual Rect valueRect(size_t index) const;
    virtual TextAlignment valueAlignment() const { return TextAlignment::Right; }
    // The point size of captions and values; 0 selects the standard 16 points.
    virtual int textSize() const { return fontsize; }
    // The caption bold at the left in the caption colour, the value regular at its alignment in
    // its own colour, each row `rowStep` below the last and `getRowHeight` high; texts whose
    // ink misses `dirty` are left as they are.
    void drawRows(const Rect& dirty) const;
    // The border is left alone where it misses `dirty`.
    void drawBorder(const Rect& dirty) const;
    int fontsize = 0;

private:
    // The widths of a row's texts with a margin for glyphs reaching out of their advance,
    // measured when the texts are set.
    struct InkWidths {
        double caption = 0;
        double value = 0;
    };
    double inkWidthOf(const std::string& text, bool bold) const;
    // Where a text of the ink width drawn in `box` at the alignment leaves ink: the box's width
    // when the text is cut to fit it, and the line's height with a margin, which may exceed the
    // box's.
    Rect inkOf(double width, bool bold, const Rect& box, TextAlignment alignment) const;
    Rect valueInk(size_t index) const;

    Rect rtclient_;
    std::vector<std::shared_ptr<FloatItem>> items_;
    std::vector<InkWidths> inkWidths_;  // one per item
};

// The K-line charts' form: 14-point texts, the rows spread evenly over the height less the
// border line.
class FloatPanelEx : public FloatPanel {
public:
    using FloatPanel::FloatPanel;

protected:
    double rowStep() const override;
    int textSize() const override;
};

// The fund value chart's form: each item takes two lines, its caption over its value.
class FloatPanelFund : public FloatPanel {
public:
    using FloatPanel::FloatPanel;
    int getRowHeight() const override;
    // Without rows it draws nothing at all: there is no line height to place a border by.
    void drawRect(const Rect& rect) override;

protected:
    double rowStep() const override;
    Rect valueRect(size_t index) const override;
    TextAlignment valueAlignment() const override { return TextAlignment::Left; }
    int textSize() const override;
};

// The same items side by side in one line, each in a cell of its own.
class DataInfoView : public UIView {
public:
    explicit DataInfoView(const Rect& frame);

    void setDataItems(const std::vector<std::shared_ptr<FloatItem>>& items);
    const std::vector<std::shared_ptr<FloatItem>>& dataItems() const { return dataItems_; }

    void drawRect(const Rect& rect) override;

private:
    int fontsize_ = 14;
    std::vector<std::shared_ptr<FloatItem>> dataItems_;
};

// A panel that shows its items as one line over a background picture.
class FloatPanelH : public FloatPanel {
public:
    explicit FloatPanelH(const Rect& frame);

    const std::shared_ptr<DataInfoView>& dataView() const { return mDataView_; }
    // Hands the items to the line; the panel draws nothing itself.
    void drawRect(const Rect& rect) override;
    // Its drawing hands its items to its strip.
    bool drawingChangesState() const override { return true; }

protected:
    Rect valueRect(size_t index) const override;

private:
    std::shared_ptr<DataInfoView> mDataView_;
};
