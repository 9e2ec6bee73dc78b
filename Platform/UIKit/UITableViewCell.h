#pragma once

#include "UIKit/UIColor.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

enum class UITableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class UITableViewCellAccessoryType {
    None = 0,
    DisclosureIndicator = 1,
    DetailDisclosureButton = 2,
    Checkmark = 3
};
enum class UITableViewCellSelectionStyle { None, Blue, Gray };
enum class UITableViewCellEditingStyle { None, Delete, Insert };
// Where a cell sits in its section: a grouped table rounds the corners of the first and last.
enum class UITableViewCellPlace { Single, Top, Middle, Bottom };

class UIButton;
class UITableView;

// One row of a table. Its parts are subviews: the content view (where text label, detail label
// and image view live, and where callers add their own views), the background views and the
// accessory view. The cell draws its own selection, grouped-box background, separator and
// standard accessory. A cell made with a reuse identifier goes back to its table's pool when
// it scrolls out of sight and comes back through dequeueReusableCellWithIdentifier.
class UITableViewCell : public UIView {
public:
    // Edit mode's measures: the content moves right for the delete control; the grip takes
    // the right end.
    static constexpr double kEditIndent = 32;
    static constexpr double kReorderWidth = 40;
    // The room left and right of the content (texts, image, accessory).
    static constexpr double kContentMargin = 10;

    UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);
    ~UITableViewCell() override;

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    UITableViewCellStyle style() const { return style_; }
    // Called when the table hands the cell out again: clears selection and editing looks.
    virtual void prepareForReuse();

    UIView* contentView() const { return contentView_.get(); }
    UILabel* textLabel() const { return textLabel_.get(); }
    // Hidden in the default style.
    UILabel* detailTextLabel() const { return detailTextLabel_.get(); }
    UIImageView* imageView() const { return imageView_.get(); }

    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    UIView* accessoryView() const { return accessoryView_.get(); }
    // Takes the standard accessory's place.
    void setAccessoryView(std::shared_ptr<UIView> view);
    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style);
    UIView* backgroundView() const { return backgroundView_.get(); }
    void setBackgroundView(std::shared_ptr<UIView> view);
    UIView* selectedBackgroundView() const { return selectedBackgroundView_.get(); }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted, bool animated = false);

    // Edit mode: a delete control on the left (a tap on it shows the delete button on the
    // right), a reorder grip on the right; the table says which the row has.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, UITableViewCellEditingStyle style, bool movable);
    bool showsDeleteConfirmation() const { return confirmButton_ != nullptr; }
    void setShowsDeleteConfirmation(bool shows);

    // Drawing of the table's style, set by the table as it places the cell.
    void setTableLook(
        bool grouped, UITableViewCellPlace place, const UIColor& separatorColor, bool separators);

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;

private:
    class EditControl;
    bool showsSelection() const;
    double accessoryWidth() const;
    UITableView* table() const;
    void drawAccessory() const;
    void drawGroupedBox(const Rect& box) const;
    void updateLabelColours();
    void confirmDelete();

    UITableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UILabel> detailTextLabel_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UIView> accessoryView_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> selectedBackgroundView_;
    std::shared_ptr<EditControl> deleteControl_;
    std::shared_ptr<EditControl> reorderControl_;
    std::shared_ptr<UIButton> confirmButton_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::None;
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::Blue;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    bool grouped_ = false;
    bool separators_ = true;
    UITableViewCellPlace place_ = UITableViewCellPlace::Single;
    UIColor separatorColor_{0.88f, 0.88f, 0.88f, 1};
    UIColor textColor_ = UIColor::black();
    UIColor detailColor_{0.22f, 0.33f, 0.53f, 1};
};
