/*
 * Forwards the row's settings straight to its two labels and keeps no copies of them. A reused
 * cell still has what its previous row set, so a font, colour or alignment changed for one row
 * must be set again for the next.
 */
#pragma once

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

// A table row of a subject over a detail text. The table's data source places and fills both
// labels for every row; the cell only makes them, with their first fonts.
class hasDetailLabelCell : public UITableViewCell {
public:
    explicit hasDetailLabelCell(std::string reuseIdentifier);

    // Both frames are in the content view's coordinates, as the constructor adds the labels there.
    void setSubjectLabelFrame(const Rect& frame) { mLabelText->setFrame(frame); }
    void setDetailLabelFrame(const Rect& frame) { mDetailText->setFrame(frame); }
    void setSubjectText(const std::string& text) { mLabelText->setText(text); }
    void setDetailText(const std::string& text) { mDetailText->setText(text); }
    void setSubjectInfoFont(const UIFont& font) { mLabelText->setFont(font); }
    void setDetailInfoFont(const UIFont& font) { mDetailText->setFont(font); }
    void setSubjectTextColor(const UIColor& color) { mLabelText->setTextColor(color); }
    void setDetailTextColor(const UIColor& color) { mDetailText->setTextColor(color); }
    void setSubjectTextAlignment(TextAlignment alignment)
    {
        mLabelText->setTextAlignment(alignment);
    }
    void setDetailTextAlignment(TextAlignment alignment)
    {
        mDetailText->setTextAlignment(alignment);
    }
    void setSubjectNumberLines(int lines) { mLabelText->setNumberOfLines(lines); }
    void setSubjectLineBreaMode(LineBreakMode mode) { mLabelText->setLineBreakMode(mode); }
    void setSubjectAutoResizeMask(unsigned mask) { mLabelText->setAutoresizingMask(mask); }
    // Replaces the platform's background view and leaves the labels alone.
    void setCellImage(std::shared_ptr<UIView> view) { setBackgroundView(std::move(view)); }

    const UILabel& subjectLabel() const { return *mLabelText; }
    const UILabel& detailLabel() const { return *mDetailText; }

private:
    // The pointers are const: the labels made in the constructor stay for the cell's life, and
    // only their contents and looks change.
    const std::shared_ptr<UILabel> mLabelText;
    const std::shared_ptr<UILabel> mDetailText;
};
