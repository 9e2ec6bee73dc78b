#pragma once

#include <memory>

class UIActivityIndicatorView;
class UIAlertView;

// The white spinner of a wait alert without buttons: centred across the alert, 35 points above
// its foot, kept visible when stopped, turning from the start.
std::shared_ptr<UIActivityIndicatorView> addWaitingAlertSpinner(UIAlertView& alert);
