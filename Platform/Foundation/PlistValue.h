#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A property-list value: dictionary, array, string, integer, real, boolean, data or date, or
// none (a missing value). Reading a value as another type follows the usual property-list
// conversions: numbers and booleans convert into each other, anything else gives the default.
class PlistValue {
public:
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;
    using Data = std::vector<uint8_t>;
    struct Date {
        double secondsSince1970 = 0;
        bool operator==(const Date&) const = default;
    };
    enum class Type { None, Dict, Array, String, Integer, Real, Boolean, Data, Date };

    PlistValue() = default;
    PlistValue(Dict value)
        : value_(std::move(value))
    {
    }
    PlistValue(Array value)
        : value_(std::move(value))
    {
    }
    PlistValue(std::string value)
        : value_(std::move(value))
    {
    }
    PlistValue(const char* value)
        : value_(std::string(value))
    {
    }
    PlistValue(int value)
        : value_(int64_t(value))
    {
    }
    PlistValue(int64_t value)
        : value_(value)
    {
    }
    PlistValue(double value)
        : value_(value)
    {
    }
    PlistValue(bool value)
        : value_(value)
    {
    }
    PlistValue(Data value)
        : value_(std::move(value))
    {
    }
    PlistValue(Date value)
        : value_(value)
    {
    }

    Type type() const { return Type(value_.index()); }
    bool isNone() const { return type() == Type::None; }
    bool isDict() const { return type() == Type::Dict; }
    bool isArray() const { return type() == Type::Array; }
    bool isString() const { return type() == Type::String; }
    bool isNumber() const;  // integer, real or boolean

    int64_t intValue(int64_t fallback = 0) const;
    double doubleValue(double fallback = 0) const;
    bool boolValue(bool fallback = false) const;
    std::string stringValue(const std::string& fallback = {}) const;

    // Typed access; null when the value is of another type.
    const Dict* dict() const { return std::get_if<Dict>(&value_); }
    Dict* dict() { return std::get_if<Dict>(&value_); }
    const Array* array() const { return std::get_if<Array>(&value_); }
    Array* array() { return std::get_if<Array>(&value_); }
    const Data* data() const { return std::get_if<Data>(&value_); }
    const Date* date() const { return std::get_if<Date>(&value_); }

    // Dictionary member, or a none value when this is no dictionary or lacks the key.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;
    // Sets a dictionary member; a none value becomes an empty dictionary first.
    void set(const std::string& key, PlistValue value);

    bool operator==(const PlistValue&) const = default;

    // XML property-list text. Parsing also accepts the binary form; nullopt when the bytes are
    // not a property list.
    static std::optional<PlistValue> parse(std::string_view bytes);
    std::string toXml() const;

    // Whole-file read: nullopt (with a logged line) when the file is missing, unreadable or corrupt.
    static std::optional<PlistValue> readFile(const std::string& path);
    // Writes XML; atomically means through a temporary file, fsync and rename.
    bool writeFile(const std::string& path, bool atomically = true) const;

private:
    std::variant<std::monostate, Dict, Array, std::string, int64_t, double, bool, Data, Date>
        value_;
};
