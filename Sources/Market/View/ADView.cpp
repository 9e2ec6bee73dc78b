#include "Market/View/ADView.h"

#include "Graphics/Surface.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"

namespace {

constexpr double kWidth = 280;
constexpr double kHeight = 360;
constexpr Point kCentre{160, 200};

}  // namespace

// Every redraw comes here, so the picture is decoded and its image view added on the first drawing
// only: adding one per redraw would stack empty image views over the advertisement once the
// engine's bytes are released.
void ADView::drawRect(const Rect& rect)
{
    ViewBase::drawRect(rect);
    if (advertisement_)
        return;
    const std::vector<uint8_t> picture = DataEngine::Instance().takeAdvertisement();
    const std::shared_ptr<const Surface> image =
        picture.empty() ? nullptr : Surface::decodePng(picture);
    advertisement_ =
        std::make_shared<UIImageView>(image ? std::make_shared<UIImage>(image) : nullptr);
    advertisement_->setFrame({kCentre.x - kWidth / 2, kCentre.y - kHeight / 2, kWidth, kHeight});
    addSubview(advertisement_);
}
