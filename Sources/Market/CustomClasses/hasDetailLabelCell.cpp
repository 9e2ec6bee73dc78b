/*
 * Creates the subject label in bold 19 and the detail label in regular 14, and puts both in the
 * row's content view.
 */
#include "Market/CustomClasses/hasDetailLabelCell.h"

#include "Market/CustomClasses/CellLabels.h"

hasDetailLabelCell::hasDetailLabelCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier))
    , mLabelText(CellLabels::make(UIFont::boldSystem(19)))
    , mDetailText(CellLabels::make(UIFont::system(14)))
{
    contentView()->addSubview(mLabelText);
    contentView()->addSubview(mDetailText);
}
