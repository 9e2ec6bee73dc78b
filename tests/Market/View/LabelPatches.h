#pragma once

// Which scale labels of a recorded chart stand on a patch of the chart's background: a fill of
// that colour after the label before, covering the label's rows from its column's edge.

#include "Graphics/RecordingContext.h"
#include "Util/ColorConstant.h"

#include <string>
#include <vector>

inline std::vector<std::string> labelsOnPatches(const RecordingContext& drawn)
{
    const Color background = *ColorConstant::Instance().getColorWith("clrBK");
    std::vector<std::string> backed;
    const RecordingContext::Operation* patch = nullptr;
    for (const RecordingContext::Operation& operation : drawn.operations()) {
        if (operation.kind == RecordingContext::Kind::FillRect && operation.color == background) {
            patch = &operation;
        } else if (operation.kind == RecordingContext::Kind::Text) {
            const Rect& text = operation.rect;
            const bool alignedLeft = operation.alignment == TextAlignment::Left;
            const double patchEdge = patch == nullptr
                ? 0
                : (alignedLeft ? patch->rect.x : patch->rect.x + patch->rect.width);
            const double textEdge = alignedLeft ? text.x : text.x + text.width;
            if (patch != nullptr && patchEdge == textEdge && patch->rect.width > 2 &&
                patch->rect.y <= text.y &&
                patch->rect.y + patch->rect.height >= text.y + text.height) {
                backed.push_back(operation.text);
            }
            patch = nullptr;
        }
    }
    return backed;
}
