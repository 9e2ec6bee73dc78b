#include "Market/View/ADView.h"

#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"

namespace {

constexpr double kWidth = 280;
constexpr double kHeight = 360;
constexpr Point kCentre{160, 200};

}  // namespace

// Every redraw comes here, so the image view is added on the first drawing only: adding one per
// redraw would stack empty image views over the advertisement once the image is released.
void ADView::drawRect(const Rect& rect)
{
    ViewBase::drawRect(rect);
    if (advertisement_)
        return;
    std::shared_ptr<const Surface>& image = DataEngine::Instance().serviceTexts.login_image;
    advertisement_ =
        std::make_shared<UIImageView>(image ? std::make_shared<UIImage>(image) : nullptr);
    advertisement_->setFrame({kCentre.x - kWidth / 2, kCentre.y - kHeight / 2, kWidth, kHeight});
    addSubview(advertisement_);
    image.reset();
}
