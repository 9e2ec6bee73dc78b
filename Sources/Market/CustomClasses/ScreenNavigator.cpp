#include "Market/CustomClasses/ScreenNavigator.h"

namespace {

ScreenNavigator*& installed()
{
    static ScreenNavigator* navigator = nullptr;
    return navigator;
}

}  // namespace

ScreenNavigator* ScreenNavigator::current()
{
    return installed();
}

void ScreenNavigator::install(ScreenNavigator* navigator)
{
    installed() = navigator;
}
