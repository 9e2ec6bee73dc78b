#include "Market/ViewController/Level2MinViewController.h"

Level2MinViewController::Level2MinViewController() = default;

Level2MinViewController::~Level2MinViewController() = default;

void Level2MinViewController::loadSelfView() {}

void Level2MinViewController::processRefresh(bool) {}

void Level2MinViewController::reset() {}

void Level2MinViewController::setShowSegmentCtrlByIndex(int) {}

void Level2MinViewController::setMinuteViewUserInteractionEnabled(bool) {}

void Level2MinViewController::stopTimers() {}
