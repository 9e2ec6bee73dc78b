/*
 * Maps a large trade's kind number to its label and colour.
 */
#include "Market/DataProvider/LargeTradeKind.h"

#include "Market/DataProvider/RecordFormat.h"

#include <array>

const char* LargeTradeKind::text(int32_t kind)
{
    static constexpr std::array<const char*, 4> kTexts = {
        "大笔买入", "大笔卖出", "机构吃货", "机构吐货"};
    // The range is checked before the cast, which would turn -1 into a huge index.
    return kind >= 0 && kind < int32_t(kTexts.size()) ? kTexts[std::size_t(kind)] : nullptr;
}

UIColor LargeTradeKind::color(int32_t kind)
{
    return RecordFormat::namedColor(kind == 0 || kind == 2 ? "clrRise" : "clrFall");
}
