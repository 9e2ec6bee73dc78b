#pragma once
#include "Graphics/Color.h"
using UIColor = Color;
