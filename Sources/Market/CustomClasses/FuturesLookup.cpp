#include "Market/CustomClasses/FuturesLookup.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesCategoryTree.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

// The futures category tree of the category answer: five parallel columns, one entry per node in
// the answer's order, numbers held as texts. The markets are those the start-up takes from the
// same tree, and only as many as it took are looked through. Every index is checked against the
// columns, so a tree cut short ends the walk with nothing found.

namespace {

class CategoryColumns {
public:
    explicit CategoryColumns(const PlistValue::Dict& tree)
        : names_(column(tree, "Name"))
        , displayTypes_(column(tree, "DspType"))
        , kinds_(column(tree, "KindID"))
        , nodeTypes_(column(tree, "NodeType"))
        , classIds_(column(tree, "ClassID"))
    {
    }

    // Entries every column holds.
    std::size_t size() const
    {
        std::size_t n = names_.size();
        for (const PlistValue::Array* c : {&displayTypes_, &kinds_, &nodeTypes_, &classIds_})
            n = std::min(n, c->size());
        return n;
    }
    std::string name(std::size_t i) const { return names_[i].stringValue(); }
    int32_t displayType(std::size_t i) const { return number(displayTypes_[i]); }
    int32_t kind(std::size_t i) const { return number(kinds_[i]); }
    int32_t nodeType(std::size_t i) const { return number(nodeTypes_[i]); }
    int32_t classId(std::size_t i) const { return number(classIds_[i]); }
    PlistValue::Array names(std::size_t from, std::size_t count) const
    {
        return slice(names_, from, count);
    }
    PlistValue::Array classIds(std::size_t from, std::size_t count) const
    {
        return slice(classIds_, from, count);
    }

private:
    static const PlistValue::Array& column(const PlistValue::Dict& tree, const char* key)
    {
        static const PlistValue::Array none;
        const auto it = tree.find(key);
        const PlistValue::Array* array = it != tree.end() ? it->second.array() : nullptr;
        return array != nullptr ? *array : none;
    }
    static int32_t number(const PlistValue& value)
    {
        return value.isString() ? int32_t(std::atoi(value.stringValue().c_str()))
                                : int32_t(value.intValue());
    }
    static PlistValue::Array slice(
        const PlistValue::Array& column, std::size_t from, std::size_t count)
    {
        return PlistValue::Array(
            column.begin() + std::ptrdiff_t(from), column.begin() + std::ptrdiff_t(from + count));
    }

    const PlistValue::Array &names_, &displayTypes_, &kinds_, &nodeTypes_, &classIds_;
};

// The row of the market of the name among the first `known` markets of the tree.
std::optional<std::size_t> findMarket(const PlistValue::Dict& tree, const CategoryColumns& columns,
    std::size_t known, const std::string& name)
{
    const std::vector<std::size_t> markets = FuturesCategoryTree::marketRows(tree);
    for (std::size_t n = 0; n < std::min(known, markets.size()); ++n) {
        if (markets[n] < columns.size() && columns.name(markets[n]) == name)
            return markets[n];
    }
    return std::nullopt;
}

}  // namespace

int32_t getFuturesInfo(const std::string& categoryName)
{
    DataEngine& engine = DataEngine::Instance();
    if (engine.futuresProducts().dicProductCategory.empty() ||
        engine.futuresProducts().pdtMarketArray.empty())
        return 0;
    const PlistValue::Dict& tree = engine.futuresProducts().dicProductCategory;
    const CategoryColumns columns(tree);
    const std::optional<std::size_t> found =
        findMarket(tree, columns, engine.futuresProducts().pdtMarketArray.size(), categoryName);
    if (!found)
        return 0;
    std::size_t i = *found;
    const int32_t children = columns.classId(i);
    const bool hasThirdLevel = columns.nodeType(i) != 0;
    // The third level must lie whole within the tree before anything changes.
    if (hasThirdLevel &&
        (children < 0 || i + 1 + std::size_t(children) > columns.size() || i + 1 >= columns.size()))
        return 0;
    PlistValue::Dict thirdLevel;
    if (hasThirdLevel) {
        ++i;
        thirdLevel["C3Name"] = columns.names(i, std::size_t(children));
        thirdLevel["C3Classid"] = columns.classIds(i, std::size_t(children));
    }
    engine.chooseProductCategory({.thirdLevel = std::move(thirdLevel),
        .market = categoryName,
        .categoryName = columns.name(i),
        .kindId = columns.kind(i),
        .displayType = columns.displayType(i),
        .thirdLevelCount = children});
    return columns.classId(i);
}
