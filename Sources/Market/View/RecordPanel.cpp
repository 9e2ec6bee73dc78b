/*
 * Stores the bounds first, so drawPanel can derive its rows from rtclient.
 */
#include "Market/View/RecordPanel.h"

void RecordPanel::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr)
        return;
    rtclient_ = bounds();
    drawPanel(context, rtclient_);
}
