#pragma once

#include <memory>

class UIActivityIndicatorView;
class UIAlertView;

// The white spinner of a wait alert without buttons: 35 points above its foot, kept visible when
// stopped, turning from the start. An alert without buttons ends just under its message, so
// the spinner stands at its left edge, clear of the centred texts, rather than across them.
std::shared_ptr<UIActivityIndicatorView> addWaitingAlertSpinner(UIAlertView& alert);
