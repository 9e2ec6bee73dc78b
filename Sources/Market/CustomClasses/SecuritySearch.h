#pragma once

#include <functional>

// The security search screen belongs to the screen manager, which sits above the drawn views;
// the manager lends its way of opening that screen for as long as it lives, so a view can offer
// the search without knowing the manager.
namespace SecuritySearch {

// An empty function takes the lent opening back.
void setOpener(std::function<void()> opener);
// Opens the search screen; logs and does nothing while no manager lends the opening.
void open();

} // namespace SecuritySearch
