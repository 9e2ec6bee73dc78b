/*
 * Converts property lists between PlistValue trees, libplist node trees and XML text, and reads
 * single values with type conversion. Loading goes from readFile() through parse() to fromNode(),
 * which copies everything out of the library's nodes; saving goes from writeFile() through toXml()
 * to toNode(), which builds them anew. Both node functions recurse through dictionaries and
 * arrays. A PlistPtr on the root frees the whole node tree, so child nodes are not freed one by
 * one.
 */
#include "Foundation/PlistValue.h"

#include "Foundation/FileIO.h"
#include "Foundation/Log.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <plist/plist.h>

namespace {

// Property-list dates count from 2001-01-01 UTC.
constexpr double kSecondsFrom1970To2001 = 978307200.0;

using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, decltype(&plist_free)>;

// The caller owns the returned node until it is put into a parent, which then frees it. A none
// value has no node and gives null.
plist_t toNode(const PlistValue& value)
{
    switch (value.type()) {
    case PlistValue::Type::None: return nullptr;
    case PlistValue::Type::Dict: {
        plist_t node = plist_new_dict();
        for (const auto& [key, member] : *value.dict()) {
            if (plist_t item = toNode(member))
                plist_dict_set_item(node, key.c_str(), item);
        }
        return node;
    }
    case PlistValue::Type::Array: {
        plist_t node = plist_new_array();
        for (const PlistValue& element : *value.array()) {
            // None elements are left out, so the ones after them move down: [1, none, 2] is stored
            // as [1, 2].
            if (plist_t item = toNode(element))
                plist_array_append_item(node, item);
        }
        return node;
    }
    case PlistValue::Type::String: return plist_new_string(value.stringValue().c_str());
    case PlistValue::Type::Integer:
        // The library keeps integers unsigned; a negative one is its two's complement and is
        // turned back when read.
        return plist_new_uint(uint64_t(value.intValue()));
    case PlistValue::Type::Real: return plist_new_real(value.doubleValue());
    case PlistValue::Type::Boolean: return plist_new_bool(value.boolValue());
    case PlistValue::Type::Data: {
        const PlistValue::Data& bytes = *value.data();
        return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    case PlistValue::Type::Date: {
        const double since2001 = value.date()->secondsSince1970 - kSecondsFrom1970To2001;
        // Rounding down keeps the microseconds from going negative for dates before 2001: -1.25 s
        // becomes -2 s and 750000 us, which fromNode() adds back to -1.25.
        const double whole = std::floor(since2001);
        return plist_new_date(int32_t(whole), int32_t(std::lround((since2001 - whole) * 1e6)));
    }
    }
    return nullptr;
}

PlistValue fromNode(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        PlistValue::Dict dict;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            // A null item marks the end of the dictionary. The key is a copy made for the caller,
            // so it is freed on each pass, as the iterator is after the loop.
            if (!item) {
                std::free(key);
                break;
            }
            dict[key ? key : ""] = fromNode(item);
            std::free(key);
        }
        std::free(iter);
        return dict;
    }
    case PLIST_ARRAY: {
        PlistValue::Array array;
        const uint32_t count = plist_array_get_size(node);
        for (uint32_t i = 0; i < count; ++i)
            array.push_back(fromNode(plist_array_get_item(node, i)));
        return array;
    }
    case PLIST_STRING: {
        char* text = nullptr;
        plist_get_string_val(node, &text);
        std::string result = text ? text : "";
        std::free(text);
        return result;
    }
    case PLIST_UINT: {
        uint64_t number = 0;
        plist_get_uint_val(node, &number);
        // The cast wraps modulo 2^64, so a stored 2^64 - 5 is read as -5.
        return int64_t(number);
    }
    case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(node, &number);
        return number;
    }
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return flag != 0;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        const auto* begin = reinterpret_cast<const uint8_t*>(bytes);
        return PlistValue::Data(begin, begin + (bytes ? length : 0));
    }
    case PLIST_DATE: {
        int32_t seconds = 0, micro = 0;
        plist_get_date_val(node, &seconds, &micro);
        return PlistValue::Date{seconds + micro / 1e6 + kSecondsFrom1970To2001};
    }
    default: return {};
    }
}

// Returned by reference for failed lookups, so it must outlive every caller; it also lets lookups
// be chained through missing keys, as in value["a"]["b"].
const PlistValue kNone;

}  // namespace

bool PlistValue::isNumber() const
{
    const Type t = type();
    return t == Type::Integer || t == Type::Real || t == Type::Boolean;
}

int64_t PlistValue::intValue(int64_t fallback) const
{
    if (const auto* v = std::get_if<int64_t>(&value_))
        return *v;
    // The fraction is cut off toward zero, so -2.7 gives -2; NaN and infinities have no integer
    // form and give the fallback.
    if (const auto* v = std::get_if<double>(&value_))
        return std::isfinite(*v) ? int64_t(*v) : fallback;
    if (const auto* v = std::get_if<bool>(&value_))
        return *v ? 1 : 0;
    // Text is read up to its first non-digit: "12abc" gives 12, and "abc" gives 0, not the
    // fallback.
    if (const auto* v = std::get_if<std::string>(&value_))
        return std::strtoll(v->c_str(), nullptr, 10);
    return fallback;
}

double PlistValue::doubleValue(double fallback) const
{
    if (const auto* v = std::get_if<double>(&value_))
        return *v;
    if (const auto* v = std::get_if<int64_t>(&value_))
        return double(*v);
    if (const auto* v = std::get_if<bool>(&value_))
        return *v ? 1 : 0;
    if (const auto* v = std::get_if<std::string>(&value_))
        return std::strtod(v->c_str(), nullptr);
    return fallback;
}

bool PlistValue::boolValue(bool fallback) const
{
    if (const auto* v = std::get_if<bool>(&value_))
        return *v;
    // Compared as a double, so 0.5 is true although intValue() would give 0 for it.
    if (isNumber())
        return doubleValue() != 0;
    if (const auto* v = std::get_if<std::string>(&value_)) {
        // The first character alone decides: "YES", "true" and "1" are true, while "no", "", "-1"
        // and "01" are false. Text does not reach the fallback.
        const char c = v->empty() ? '0' : (*v)[0];
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    return fallback;
}

std::string PlistValue::stringValue(const std::string& fallback) const
{
    if (const auto* v = std::get_if<std::string>(&value_))
        return *v;
    // Numbers are not turned into text: an integer 5 gives the fallback.
    return fallback;
}

const PlistValue& PlistValue::operator[](const std::string& key) const
{
    const Dict* members = dict();
    if (!members)
        return kNone;
    const auto it = members->find(key);
    return it == members->end() ? kNone : it->second;
}

bool PlistValue::has(const std::string& key) const
{
    // A key stored with a none value counts as absent.
    return !(*this)[key].isNone();
}

void PlistValue::set(const std::string& key, PlistValue value)
{
    if (isNone())
        value_ = Dict{};
    // A value of another type, such as a string or an array, is left unchanged and the new member
    // is dropped.
    if (Dict* members = dict())
        (*members)[key] = std::move(value);
}

std::optional<PlistValue> PlistValue::parse(std::string_view bytes)
{
    // The library takes a 32-bit length; without this limit the cast below would cut 2^32 + 10
    // bytes down to 10.
    if (bytes.empty() || bytes.size() > UINT32_MAX)
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    PlistPtr owner(root, &plist_free);
    return fromNode(root);
}

std::string PlistValue::toXml() const
{
    PlistPtr root(toNode(*this), &plist_free);
    // A none value has no node; the empty text makes writeFile() return false before it touches
    // the file.
    if (!root)
        return {};
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string text(xml ? xml : "", xml ? length : 0);
    // The buffer belongs to the library and is released with its own function, after the text has
    // been copied.
    plist_to_xml_free(xml);
    return text;
}

std::optional<PlistValue> PlistValue::readFile(const std::string& path)
{
    const std::optional<std::string> bytes = FileIO::read(path);
    if (!bytes)
        return std::nullopt;
    std::optional<PlistValue> value = parse(*bytes);
    if (!value)
        hylog("property list %s is not readable; ignored", path.c_str());
    return value;
}

bool PlistValue::writeFile(const std::string& path, bool atomically) const
{
    const std::string xml = toXml();
    if (xml.empty())
        return false;
    return FileIO::write(path, xml, atomically);
}
