#pragma once

#include "UIKit/UIImage.h"

#include <memory>

// The pictures of the system's bar items that show a picture instead of a title, drawn here
// rather than read from the resources. A bordered item of one looks as the system item does.

// The stop item's white cross, made once.
std::shared_ptr<UIImage> stopItemImage();
