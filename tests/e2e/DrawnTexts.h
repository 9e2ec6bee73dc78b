#pragma once

#include "Graphics/GraphicsContext.h"
#include "Graphics/RecordingContext.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <string>
#include <vector>

// The texts a view's own drawing puts down, in drawing order (its subviews' not included).
inline std::vector<std::string> textsOf(UIView& view)
{
    RecordingContext context;
    GraphicsContext::Scope scope(context);
    view.drawRect(view.bounds());
    return context.texts();
}

inline bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
