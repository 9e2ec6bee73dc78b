#pragma once
#include "Graphics/Font.h"
using UIFont = Font;
