#pragma once
// Typed access to JSON objects (JsonMap) and arrays (JsonArray): thin handles on shared nodes.
// Reading never fails: a missing member or one of another type yields the default. A write
// detaches the writing handle first, so other handles sharing the node keep the old value.

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <boost/optional/optional_fwd.hpp>

#include "common/JSONNode.h"

namespace sg {
class Action;
}

namespace Vrn {

class JsonMap;
class JsonArray;
template <class T>
class scene_ptr;

enum class JsonValueType : uint8_t {
    Null = 0,  // also: no such member or element
    String = 1,
    Integer = 2,
    Bool = 3,
    Array = 4,
    Object = 5,
    Float = 6,
};

// Conversion between nodes and program values: accepts (node types read as the value),
// fromNode (node to value) and toNode (named node holding a value).
template <typename T>
struct JsonTraits;

template <>
struct JsonTraits<std::string> {
    static bool accepts(JSONNodeType type) { return type == kJSONString; }
    static const std::string& fromNode(const JSONNode& node) { return node.text(); }
    static JSONNode toNode(std::string_view name, std::string_view value);
};

template <>
struct JsonTraits<bool> {
    static bool accepts(JSONNodeType type) { return type == kJSONBool; }
    static bool fromNode(const JSONNode& node) { return node.asBool(); }
    static JSONNode toNode(std::string_view name, bool value) { return JSONNode(name, value); }
};

template <>
struct JsonTraits<int32_t> {
    static bool accepts(JSONNodeType type) { return type == kJSONNumber; }
    static int32_t fromNode(const JSONNode& node) { return int32_t(uint32_t(uint64_t(node.asInteger()))); }
    static JSONNode toNode(std::string_view name, int32_t value) { return JSONNode(name, int64_t(value)); }
};

template <>
struct JsonTraits<uint32_t> {
    static bool accepts(JSONNodeType type) { return type == kJSONNumber; }
    static uint32_t fromNode(const JSONNode& node) { return uint32_t(uint64_t(node.asInteger())); }
};

template <>
struct JsonTraits<int64_t> {
    static bool accepts(JSONNodeType type) { return type == kJSONNumber; }
    static int64_t fromNode(const JSONNode& node) { return node.asInteger(); }
    static JSONNode toNode(std::string_view name, int64_t value) { return JSONNode(name, value); }
};

template <>
struct JsonTraits<uint64_t> {
    static bool accepts(JSONNodeType type) { return type == kJSONNumber; }
    static uint64_t fromNode(const JSONNode& node) { return uint64_t(node.asInteger()); }
    static JSONNode toNode(std::string_view name, uint64_t value) { return JSONNode(name, int64_t(value)); }
};

template <>
struct JsonTraits<double> {
    static bool accepts(JSONNodeType type) { return type == kJSONNumber; }
    static double fromNode(const JSONNode& node) { return node.asDouble(); }
    // Refuses NaN and infinities by assertion.
    static JSONNode toNode(std::string_view name, double value);
};

template <>
struct JsonTraits<float> {
    static bool accepts(JSONNodeType type) { return type == kJSONNumber; }
    static float fromNode(const JSONNode& node) { return float(node.asDouble()); }
    static JSONNode toNode(std::string_view name, float value) { return JsonTraits<double>::toNode(name, value); }
};

template <>
struct JsonTraits<JsonMap> {
    static bool accepts(JSONNodeType type) { return type == kJSONObject; }
    static JsonMap fromNode(const JSONNode& node);
    static JSONNode toNode(std::string_view name, const JsonMap& value);
};

template <>
struct JsonTraits<JsonArray> {
    static bool accepts(JSONNodeType type) { return type == kJSONArray; }
    static JsonArray fromNode(const JSONNode& node);
    static JSONNode toNode(std::string_view name, const JsonArray& value);
};

template <>
struct JsonTraits<std::map<std::string, uint64_t>> {
    static JSONNode toNode(std::string_view name, const std::map<std::string, uint64_t>& value);
};

template <typename T>
struct JsonTraits<boost::optional<T>> {
    static bool accepts(JSONNodeType type) { return JsonTraits<T>::accepts(type); }
    static boost::optional<T> fromNode(const JSONNode& node) { return boost::optional<T>(JsonTraits<T>::fromNode(node)); }
};

// Shared readers of the vector and colour traits (other layers specialise JsonTraits for
// their own types with these).
namespace JsonDetail {
// The first count children read with asDouble, or an assertion naming the node.
void readFloats(const JSONNode& node, float* out, std::size_t count);
// The first count children read with asInteger, clamped to 0..255, or an assertion.
void readBytes(const JSONNode& node, uint8_t* out, std::size_t count);
}  // namespace JsonDetail

// A vector of N float components constructed from them (N = 2, 3 or 4).
template <typename V, std::size_t N>
struct JsonVectorTraits {
    static bool accepts(JSONNodeType type) { return type == kJSONArray; }
    static V fromNode(const JSONNode& node)
    {
        float c[N];
        JsonDetail::readFloats(node, c, N);
        if constexpr (N == 2) return V(c[0], c[1]);
        else if constexpr (N == 3) return V(c[0], c[1], c[2]);
        else return V(c[0], c[1], c[2], c[3]);
    }
};

// A colour of N byte components (N = 3 or 4).
template <typename C, std::size_t N>
struct JsonColorTraits {
    static bool accepts(JSONNodeType type) { return type == kJSONArray; }
    static C fromNode(const JSONNode& node)
    {
        uint8_t c[N];
        JsonDetail::readBytes(node, c, N);
        if constexpr (N == 3) return C(c[0], c[1], c[2]);
        else return C(c[0], c[1], c[2], c[3]);
    }
};

class JsonMap {
public:
    JsonMap();
    explicit JsonMap(std::string_view text);
    explicit JsonMap(const std::string& text) : JsonMap(std::string_view(text)) {}
    explicit JsonMap(const char* text) : JsonMap(std::string_view(text)) {}
    explicit JsonMap(const JSONNode& node);
    // The object elements of a container re-keyed by the string value of their keyField member.
    JsonMap(const JSONNode& container, std::string_view keyField);
    JsonMap(const JsonArray& container, std::string_view keyField);

    // The process-wide empty map.
    static const JsonMap& empty();
    static JSONNode makeStringNode(std::string_view name, std::string_view value);

    const JSONNode& node() const { return mValue; }
    bool isEmpty() const { return mValue.size() == 0; }

    // Reading.
    const std::string& getString(std::string_view key) const;
    const std::string& getStringOr(std::string_view key, const std::string& fallback) const;
    std::string getStringOr(std::string_view key, const char* fallback) const;
    int32_t getIntOr(std::string_view key, int32_t fallback) const;
    int64_t getNumberOr(std::string_view key, int64_t fallback) const;
    int64_t getInt64Or(std::string_view key, int64_t fallback) const;
    float getFloatOr(std::string_view key, float fallback) const;
    double getDoubleOr(std::string_view key, double fallback) const;
    bool getBoolOr(std::string_view key, bool fallback) const;
    JsonMap getMap(std::string_view key) const;
    JsonMap getMapOr(std::string_view key, const JsonMap& fallback) const;
    JsonArray getArray(std::string_view key) const;
    JsonArray getArrayOr(std::string_view key, const JsonArray& fallback) const;
    std::vector<std::string> getStringList(std::string_view key) const;
    std::vector<float> getFloatList(std::string_view key) const;
    std::vector<int32_t> getIntList(std::string_view key) const;
    std::vector<int64_t> getInt64List(std::string_view key) const;
    JsonValueType getType(std::string_view key) const;
    // The action described by an object member, else the fallback (defined with the action
    // descriptions in kestrin_common_scene).
    scene_ptr<sg::Action> getActionOr(std::string_view key, const scene_ptr<sg::Action>& fallback) const;
    // Dotted paths ("a.b.c"): the last member's text, integer or boolean; the fallback when a
    // member on the way is missing.
    std::string getStringAtPath(std::string_view path, const std::string& fallback) const;
    int64_t getIntAtPath(std::string_view path, int64_t fallback = 0) const;
    bool getBoolAtPath(std::string_view path, bool fallback = false) const;
    std::vector<std::string> getKeys() const;
    JsonArray getValues() const;
    std::string toJsonString() const;
    std::set<std::string> collectStrings(const std::vector<std::string>& substrings) const;

    template <typename T>
    T getOr(std::string_view key, const T& fallback) const
    {
        JSONNode** slot = mValue.findChild(key);
        if (slot == mValue.end() || !JsonTraits<T>::accepts((*slot)->type())) return fallback;
        return JsonTraits<T>::fromNode(**slot);
    }

    // Writing: each replaces a member of the same name (keeping its place) or adds one.
    void setString(std::string_view key, std::string_view value);
    void setCString(std::string_view key, const char* value);
    void setInt(std::string_view key, int32_t value);
    void setUnsigned(std::string_view key, uint64_t value);
    void setBool(std::string_view key, bool value);
    void setFloat(std::string_view key, float value);
    void setDouble(std::string_view key, double value);
    void setValue(std::string_view key, const JsonArray& value);
    void replaceOrAdd(std::string_view key, const JsonMap& value);

    template <typename T>
    void set(std::string_view key, const T& value)
    {
        setNode(key, JsonTraits<T>::toNode(key, value));
    }

    void merge(const JsonMap& other, bool appendArrays);
    void erase(std::string_view key);
    void clear();

private:
    void setNode(std::string_view key, const JSONNode& node);
    // The member at the end of a dotted path, or null.
    const JSONNode* findAtPath(std::string_view path) const;

    JSONNode mValue;
};

class JsonArray {
public:
    JsonArray();
    explicit JsonArray(std::string_view text);
    explicit JsonArray(const std::string& text) : JsonArray(std::string_view(text)) {}
    explicit JsonArray(const char* text) : JsonArray(std::string_view(text)) {}
    explicit JsonArray(const JSONNode& node);

    const JSONNode& node() const { return mValue; }

    std::size_t getSize() const { return std::size_t(mValue.size()); }
    bool isEmpty() const { return mValue.size() == 0; }
    // Logs the out-of-bounds line when the index is at or beyond the size.
    bool hasIndex(std::size_t index) const;

    const std::string& getString(std::size_t index) const;
    const std::string& getStringOr(std::size_t index, const std::string& fallback) const;
    int64_t getNumberOr(std::size_t index, int64_t fallback) const;
    uint32_t getUInt32Or(std::size_t index, uint32_t fallback) const;
    float getFloatOr(std::size_t index, float fallback) const;
    double getDoubleOr(std::size_t index, double fallback) const;
    bool getBoolOr(std::size_t index, bool fallback) const;
    JsonMap getMap(std::size_t index) const;
    JsonMap getMapOr(std::size_t index, const JsonMap& fallback) const;
    JsonArray getArray(std::size_t index) const;
    JsonArray getArrayOr(std::size_t index, const JsonArray& fallback) const;
    JsonValueType getType(std::size_t index) const;

    std::vector<std::string> getStrings() const;
    std::list<std::string> getStringsAsList() const;
    std::vector<std::string> getMemberStrings(std::string_view key) const;
    JsonMap findMap(std::string_view key, std::string_view value) const;
    JsonMap findMap(std::string_view key, int32_t value) const;
    JsonArray filter(std::string_view key, std::string_view value) const;
    std::string toJsonString() const;
    std::set<std::string> collectStrings(const std::vector<std::string>& substrings) const;

    template <typename T>
    T getOr(std::size_t index, const T& fallback) const
    {
        if (!hasIndex(index)) return fallback;
        const JSONNode& element = mValue.childAt(index);
        if (!JsonTraits<T>::accepts(element.type())) {
            logUnexpectedType(index);
            return fallback;
        }
        return JsonTraits<T>::fromNode(element);
    }

    template <typename T>
    void pushBack(const T& value)
    {
        pushNode(JsonTraits<T>::toNode({}, value));
    }
    void pushBack(const char* value) { pushBack(std::string(value)); }

    template <typename T>
    void setAt(std::size_t index, const T& value)
    {
        if (!hasIndex(index)) return;
        JSONNode node = JsonTraits<T>::toNode({}, value);
        mValue.childAtForWrite(index) = node;
    }
    void setAt(std::size_t index, const char* value) { setAt(index, std::string(value)); }

private:
    static void logUnexpectedType(std::size_t index);
    void pushNode(const JSONNode& node);

    JSONNode mValue;
};

}  // namespace Vrn
