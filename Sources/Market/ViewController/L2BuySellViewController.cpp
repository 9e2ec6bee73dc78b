/*
 * Builds a root view the size of the screen, lays two mark images on it, then puts the book and
 * the order queues side by side over them. Both views receive this controller as owner and as
 * operation. The book also serves as the page's bView.
 */
#include "Market/ViewController/L2BuySellViewController.h"

#include "Market/View/BuySellView.h"
#include "Market/View/DelegateQueueView.h"
#include "Market/ViewController/Level2MinViewController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScreen.h"

#include <cmath>

namespace {

constexpr double kQueueWidth = 200;
constexpr double kBookWidth = 120;
// Equals (200 - 112) / 2, so it has to change along with kQueueWidth or the width of a mark.
constexpr double kMarkLeft = 44;
constexpr Size kMarkSize{112, 56};

}  // namespace

L2BuySellViewController::L2BuySellViewController() = default;

L2BuySellViewController::~L2BuySellViewController() = default;

// Each mark is centred in its half of the queue column.
void L2BuySellViewController::loadView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    const double h = Level2MinViewController::dataViewHeight();
    const double half = std::trunc(h * 0.5);
    auto root = std::make_shared<UIView>(screen);
    root->setBackgroundColor(UIColor::black());

    const auto addMark = [&](const char* image, double y) {
        auto mark =
            std::make_shared<UIImageView>(Rect{kMarkLeft, y, kMarkSize.width, kMarkSize.height});
        mark->setImage(UIImage::imageNamed(image));
        root->addSubview(mark);
    };
    // With h at 301, half is 150: this mark starts at (150 - 56) / 2 = 47 and the lower one at 150
    // + 47 = 197.
    addMark("SellOne.png", (half - kMarkSize.height) * 0.5);
    addMark("BuyOne.png", half + (half - kMarkSize.height) * 0.5);

    buysellView = std::make_shared<L2BuySellView>(Rect{kQueueWidth, 0, kBookWidth, h}, this);
    buysellView->attachOperation(this);
    queueView = std::make_shared<DelegateQueueView>(Rect{0, 0, kQueueWidth, h}, this);
    queueView->attachOperation(this);
    bView = buysellView;
    root->addSubview(buysellView);
    root->addSubview(queueView);
    setView(root);
}
