/*
 * Hands the controller to the base view and also keeps its typed pointer.
 */
#include "Market/ViewController/QueryView.h"

#include "Market/ViewController/OrvSecurityQueryController.h"

QueryView::QueryView(const Rect& frame, OrvSecurityQueryController* controller)
    : ViewBase(frame, controller)
    , findContorller_(controller)
{
}
