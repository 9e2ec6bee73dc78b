/*
 * Passes the engine's two callbacks of a chart on to its commentary pop-up: a tick requests, a
 * stock-info answer shows.
 */
#include "Market/CustomClasses/GraphicViewBase.h"

GraphicViewBase::GraphicViewBase(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
}

GraphicViewBase::~GraphicViewBase() = default;

void GraphicViewBase::responseUpdate(const void* tick)
{
    commentary_.requestOnTick(tick);
}

void GraphicViewBase::responseStockRelInfo(const void*)
{
    commentary_.showNewest();
}
