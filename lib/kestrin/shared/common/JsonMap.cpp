#include "common/JsonMap.h"

#include <cmath>

#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/JSONText.h"

namespace Vrn {

namespace {

// Longest text a map or array is built from.
constexpr std::size_t kMaxTextSize = 67108864;

const std::string& sharedEmptyString()
{
    static const std::string empty;
    return empty;
}

const JsonArray& sharedEmptyArray()
{
    static const JsonArray empty;
    return empty;
}

// Strips, validates and parses; a root of the wanted type, or nothing.
bool parseText(std::string_view text, JSONNodeType wanted, JSONNode& into)
{
    if (text.size() > kMaxTextSize) return false;
    internalJSONNode* parsed = jsonParseValidated(text);
    if (!parsed) return false;
    JSONNode root = JSONNode::adopt(parsed);
    if (root.type() == wanted) into = root;
    return true;
}

JsonValueType valueTypeOf(const JSONNode& node)
{
    if (node.type() == kJSONNumber) {
        return double(node.asInteger()) == node.asDouble() ? JsonValueType::Integer : JsonValueType::Float;
    }
    return JsonValueType(node.type());
}

bool containsAny(const std::string& text, const std::vector<std::string>& substrings)
{
    for (const auto& s : substrings)
        if (text.find(s) != std::string::npos) return true;
    return false;
}

void collectFrom(const JSONNode& container, const std::vector<std::string>& substrings, std::set<std::string>& out)
{
    for (JSONNode** it = container.begin(); it != container.end(); ++it) {
        const JSONNode& child = **it;
        switch (child.type()) {
            case kJSONArray:
            case kJSONObject: collectFrom(child, substrings, out); break;
            case kJSONString:
                if (containsAny(child.text(), substrings)) out.insert(child.text());
                break;
            default: break;
        }
    }
}

// Deep merge of one object node into another (the target is detached on the way).
void mergeInto(JSONNode& into, const JSONNode& from, bool appendArrays)
{
    std::vector<const JSONNode*> missing;
    for (JSONNode** it = from.begin(); it != from.end(); ++it) {
        const JSONNode& theirs = **it;
        JSONNode** slot = into.findChildForWrite(theirs.name());
        if (slot == into.end()) {
            missing.push_back(&theirs);
            continue;
        }
        JSONNode& ours = **slot;
        if (ours.type() == kJSONObject && theirs.type() == kJSONObject) {
            mergeInto(ours, theirs, appendArrays);
        } else if (appendArrays && ours.type() == kJSONArray && theirs.type() == kJSONArray) {
            ours.detach();
            for (JSONNode** e = theirs.begin(); e != theirs.end(); ++e) ours.internal()->pushChild(**e);
        } else {
            ours = theirs.uniqueCopy();
        }
    }
    for (const JSONNode* member : missing) into.internal()->pushChild(member->uniqueCopy());
}

}  // namespace

// ---- traits -----------------------------------------------------------------------------

JSONNode JsonTraits<std::string>::toNode(std::string_view name, std::string_view value)
{
    return JsonMap::makeStringNode(name, value);
}

JSONNode JsonTraits<double>::toNode(std::string_view name, double value)
{
    VRN_ASSERT(!std::isnan(value), "Can't store NaN as a JSON number");
    VRN_ASSERT(!std::isinf(value), "Can't store Inf as a JSON number");
    return JSONNode(name, value);
}

JsonMap JsonTraits<JsonMap>::fromNode(const JSONNode& node)
{
    return JsonMap(node);
}

JSONNode JsonTraits<JsonMap>::toNode(std::string_view name, const JsonMap& value)
{
    JSONNode copy = value.node().uniqueCopy();
    copy.setName(name);
    return copy;
}

JsonArray JsonTraits<JsonArray>::fromNode(const JSONNode& node)
{
    return JsonArray(node);
}

JSONNode JsonTraits<JsonArray>::toNode(std::string_view name, const JsonArray& value)
{
    JSONNode copy = value.node().uniqueCopy();
    copy.setName(name);
    return copy;
}

JSONNode JsonTraits<std::map<std::string, uint64_t>>::toNode(std::string_view name,
                                                             const std::map<std::string, uint64_t>& value)
{
    JSONNode node(kJSONObject);
    for (const auto& [key, number] : value) node.internal()->pushChild(JSONNode(key, int64_t(number)));
    node.setName(name);
    return node;
}

namespace JsonDetail {

void readFloats(const JSONNode& node, float* out, std::size_t count)
{
    if (!jsonIsContainer(node.type()) || node.size() < count) {
        if (count == 2) VRN_FAIL("Constructing a point with less than 2 elements. [node=%s]", node.name().c_str());
        if (count == 3) VRN_FAIL("Constructing a point with less than 3 elements. [node=%s]", node.name().c_str());
        VRN_FAIL("Constructing a point with less than 4 elements. [node=%s]", node.name().c_str());
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = float(node.childAt(i).asDouble());
}

void readBytes(const JSONNode& node, uint8_t* out, std::size_t count)
{
    if (!jsonIsContainer(node.type()) || node.size() < count) {
        if (count == 3) VRN_FAIL("Constructing a color with less than 3 elements. [node=%s]", node.name().c_str());
        VRN_FAIL("Constructing a color with less than 4 elements. [node=%s]", node.name().c_str());
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int64_t v = node.childAt(i).asInteger();
        out[i] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}

int64_t durationSeconds(const JSONNode& node)
{
    if (node.type() == kJSONNumber) return node.asInteger();
    if (node.type() != kJSONString)
        VRN_FAIL("JsonTraits<std::chrono> must be number or string. [type=%c]", char(node.type()));
    const auto parse = Hooks::registry().parseDuration;
    VRN_ASSERT(parse != nullptr, "No duration parser registered for '%s'", node.text().c_str());
    return parse(node.text());
}

}  // namespace JsonDetail

// ---- JsonMap ----------------------------------------------------------------------------

JsonMap::JsonMap() : mValue(kJSONObject) {}

JsonMap::JsonMap(std::string_view text) : mValue(kJSONObject)
{
    if (text.empty()) return;
    if (!parseText(text, kJSONObject, mValue)) {
        const std::string copy(text);
        VRN_LOG_ERROR("Failed to construct JsonMap from string %s", copy.c_str());
    }
}

JsonMap::JsonMap(const JSONNode& node) : mValue(node.type() == kJSONObject ? node : JSONNode(kJSONObject))
{
    if (node.type() != kJSONObject) {
        VRN_LOG_ERROR("JsonMap::JsonMap with mValue failed; expected type %i got %i", int(kJSONObject), int(node.type()));
    }
}

JsonMap::JsonMap(const JSONNode& container, std::string_view keyField) : mValue(kJSONObject)
{
    if (!jsonIsContainer(container.type())) return;
    for (JSONNode** it = container.begin(); it != container.end(); ++it) {
        const JSONNode& child = **it;
        if (child.type() != kJSONObject) continue;
        JSONNode** key = child.findChild(keyField);
        if (key == child.end() || (*key)->type() != kJSONString) continue;
        replaceOrAdd((*key)->text(), JsonMap(child));
    }
}

JsonMap::JsonMap(const JsonArray& container, std::string_view keyField) : JsonMap(container.node(), keyField) {}

const JsonMap& JsonMap::empty()
{
    static const JsonMap emptyMap;
    return emptyMap;
}

JSONNode JsonMap::makeStringNode(std::string_view name, std::string_view value)
{
    return JSONNode(name, value);
}

const std::string& JsonMap::getString(std::string_view key) const
{
    return getStringOr(key, sharedEmptyString());
}

const std::string& JsonMap::getStringOr(std::string_view key, const std::string& fallback) const
{
    JSONNode** slot = mValue.findChild(key);
    if (slot == mValue.end() || (*slot)->type() != kJSONString) return fallback;
    return (*slot)->text();
}

std::string JsonMap::getStringOr(std::string_view key, const char* fallback) const
{
    JSONNode** slot = mValue.findChild(key);
    if (slot == mValue.end() || (*slot)->type() != kJSONString) return std::string(fallback);
    return (*slot)->text();
}

int32_t JsonMap::getIntOr(std::string_view key, int32_t fallback) const { return getOr<int32_t>(key, fallback); }
int64_t JsonMap::getNumberOr(std::string_view key, int64_t fallback) const { return getOr<int64_t>(key, fallback); }
int64_t JsonMap::getInt64Or(std::string_view key, int64_t fallback) const { return getOr<int64_t>(key, fallback); }
float JsonMap::getFloatOr(std::string_view key, float fallback) const { return getOr<float>(key, fallback); }
double JsonMap::getDoubleOr(std::string_view key, double fallback) const { return getOr<double>(key, fallback); }
bool JsonMap::getBoolOr(std::string_view key, bool fallback) const { return getOr<bool>(key, fallback); }
JsonMap JsonMap::getMap(std::string_view key) const { return getOr<JsonMap>(key, empty()); }
JsonMap JsonMap::getMapOr(std::string_view key, const JsonMap& fallback) const { return getOr<JsonMap>(key, fallback); }
JsonArray JsonMap::getArray(std::string_view key) const { return getOr<JsonArray>(key, sharedEmptyArray()); }
JsonArray JsonMap::getArrayOr(std::string_view key, const JsonArray& fallback) const
{
    return getOr<JsonArray>(key, fallback);
}

namespace {

// The elements of the named array member that have the given type.
template <typename F>
void forEachElement(const JSONNode& map, std::string_view key, JSONNodeType type, F&& f)
{
    JSONNode** slot = map.findChild(key);
    if (slot == map.end() || (*slot)->type() != kJSONArray) return;
    const JSONNode& array = **slot;
    for (JSONNode** it = array.begin(); it != array.end(); ++it)
        if ((*it)->type() == type) f(**it);
}

}  // namespace

std::vector<std::string> JsonMap::getStringList(std::string_view key) const
{
    std::vector<std::string> out;
    forEachElement(mValue, key, kJSONString, [&](const JSONNode& n) { out.push_back(n.text()); });
    return out;
}

std::vector<float> JsonMap::getFloatList(std::string_view key) const
{
    std::vector<float> out;
    forEachElement(mValue, key, kJSONNumber, [&](const JSONNode& n) { out.push_back(float(n.asDouble())); });
    return out;
}

std::vector<int32_t> JsonMap::getIntList(std::string_view key) const
{
    std::vector<int32_t> out;
    forEachElement(mValue, key, kJSONNumber, [&](const JSONNode& n) { out.push_back(JsonTraits<int32_t>::fromNode(n)); });
    return out;
}

std::vector<int64_t> JsonMap::getInt64List(std::string_view key) const
{
    std::vector<int64_t> out;
    forEachElement(mValue, key, kJSONNumber, [&](const JSONNode& n) { out.push_back(n.asInteger()); });
    return out;
}

JsonValueType JsonMap::getType(std::string_view key) const
{
    JSONNode** slot = mValue.findChild(key);
    if (slot == mValue.end()) return JsonValueType::Null;
    return valueTypeOf(**slot);
}

const JSONNode* JsonMap::findAtPath(std::string_view path) const
{
    const JSONNode* node = &mValue;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        const std::string_view component = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Only objects are searched for a name.
        if (node->type() != kJSONObject) return nullptr;
        JSONNode** slot = node->findChild(component);
        if (slot == node->end()) return nullptr;
        node = *slot;
        if (dot == std::string_view::npos) return node;
        start = dot + 1;
    }
}

std::string JsonMap::getStringAtPath(std::string_view path, const std::string& fallback) const
{
    const JSONNode* node = findAtPath(path);
    return node ? node->text() : fallback;
}

int64_t JsonMap::getIntAtPath(std::string_view path, int64_t fallback) const
{
    const JSONNode* node = findAtPath(path);
    return node ? node->asInteger() : fallback;
}

bool JsonMap::getBoolAtPath(std::string_view path, bool fallback) const
{
    const JSONNode* node = findAtPath(path);
    return node ? node->asBool() : fallback;
}

std::vector<std::string> JsonMap::getKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(mValue.size());
    for (JSONNode** it = mValue.begin(); it != mValue.end(); ++it) keys.push_back((*it)->name());
    return keys;
}

JsonArray JsonMap::getValues() const
{
    JSONNode values(kJSONArray);
    for (JSONNode** it = mValue.begin(); it != mValue.end(); ++it) values.internal()->pushChild(**it);
    return JsonArray(values);
}

std::string JsonMap::toJsonString() const
{
    std::string out;
    out.reserve(1024);
    jsonWrite(mValue, -1, true, out);
    return out;
}

std::set<std::string> JsonMap::collectStrings(const std::vector<std::string>& substrings) const
{
    std::set<std::string> out;
    collectFrom(mValue, substrings, out);
    return out;
}

void JsonMap::setNode(std::string_view key, const JSONNode& node)
{
    JSONNode** slot = mValue.findChildForWrite(key);
    if (slot == mValue.end())
        mValue.internal()->pushChild(node);
    else
        **slot = node;
}

void JsonMap::setString(std::string_view key, std::string_view value) { setNode(key, makeStringNode(key, value)); }
void JsonMap::setCString(std::string_view key, const char* value) { setString(key, std::string_view(value)); }
void JsonMap::setInt(std::string_view key, int32_t value) { set<int32_t>(key, value); }
void JsonMap::setUnsigned(std::string_view key, uint64_t value) { set<uint64_t>(key, value); }
void JsonMap::setBool(std::string_view key, bool value) { set<bool>(key, value); }
void JsonMap::setFloat(std::string_view key, float value) { set<float>(key, value); }
void JsonMap::setDouble(std::string_view key, double value) { set<double>(key, value); }
void JsonMap::setValue(std::string_view key, const JsonArray& value) { set<JsonArray>(key, value); }
void JsonMap::replaceOrAdd(std::string_view key, const JsonMap& value) { set<JsonMap>(key, value); }

void JsonMap::merge(const JsonMap& other, bool appendArrays)
{
    mergeInto(mValue, other.mValue, appendArrays);
}

void JsonMap::erase(std::string_view key)
{
    JSONNode** slot = mValue.findChildForWrite(key);
    if (slot != mValue.end()) mValue.eraseChild(slot);
}

void JsonMap::clear()
{
    if (mValue.size() == 0) return;
    mValue = JSONNode(kJSONObject);
}

// ---- JsonArray --------------------------------------------------------------------------

JsonArray::JsonArray() : mValue(kJSONArray) {}

JsonArray::JsonArray(std::string_view text) : mValue(kJSONArray)
{
    if (text.empty()) return;
    if (!parseText(text, kJSONArray, mValue)) {
        const std::string copy(text);
        VRN_LOG_ERROR("Failed to construct JsonArray from string %s", copy.c_str());
    }
}

JsonArray::JsonArray(const JSONNode& node) : mValue(node.type() == kJSONArray ? node : JSONNode(kJSONArray))
{
    if (node.type() != kJSONArray) {
        VRN_LOG_ERROR("JsonArray::JsonArray with mValue failed; expected type %i got %i", int(kJSONArray),
                      int(node.type()));
    }
}

bool JsonArray::hasIndex(std::size_t index) const
{
    if (index < getSize()) return true;
    VRN_LOG_ERROR("Asked for value at JsonArray index %zu, out of bounds", index);
    return false;
}

void JsonArray::logUnexpectedType(std::size_t index)
{
    VRN_LOG_ERROR("Asked for unexpected type at JsonArray index %zu", index);
}

const std::string& JsonArray::getString(std::size_t index) const
{
    return getStringOr(index, sharedEmptyString());
}

const std::string& JsonArray::getStringOr(std::size_t index, const std::string& fallback) const
{
    if (!hasIndex(index)) return fallback;
    const JSONNode& element = mValue.childAt(index);
    if (element.type() != kJSONString) {
        logUnexpectedType(index);
        return fallback;
    }
    return element.text();
}

int64_t JsonArray::getNumberOr(std::size_t index, int64_t fallback) const { return getOr<int64_t>(index, fallback); }
uint32_t JsonArray::getUInt32Or(std::size_t index, uint32_t fallback) const { return getOr<uint32_t>(index, fallback); }
float JsonArray::getFloatOr(std::size_t index, float fallback) const { return getOr<float>(index, fallback); }
double JsonArray::getDoubleOr(std::size_t index, double fallback) const { return getOr<double>(index, fallback); }
bool JsonArray::getBoolOr(std::size_t index, bool fallback) const { return getOr<bool>(index, fallback); }
JsonMap JsonArray::getMap(std::size_t index) const { return getOr<JsonMap>(index, JsonMap::empty()); }
JsonMap JsonArray::getMapOr(std::size_t index, const JsonMap& fallback) const { return getOr<JsonMap>(index, fallback); }
JsonArray JsonArray::getArray(std::size_t index) const { return getOr<JsonArray>(index, sharedEmptyArray()); }
JsonArray JsonArray::getArrayOr(std::size_t index, const JsonArray& fallback) const
{
    return getOr<JsonArray>(index, fallback);
}

JsonValueType JsonArray::getType(std::size_t index) const
{
    if (index >= getSize()) return JsonValueType::Null;
    return valueTypeOf(mValue.childAt(index));
}

std::vector<std::string> JsonArray::getStrings() const
{
    std::vector<std::string> out;
    out.reserve(getSize());
    for (JSONNode** it = mValue.begin(); it != mValue.end(); ++it)
        out.push_back((*it)->type() == kJSONString ? (*it)->text() : std::string());
    return out;
}

std::list<std::string> JsonArray::getStringsAsList() const
{
    const std::vector<std::string> strings = getStrings();
    return std::list<std::string>(strings.begin(), strings.end());
}

std::vector<std::string> JsonArray::getMemberStrings(std::string_view key) const
{
    std::vector<std::string> out;
    for (JSONNode** it = mValue.begin(); it != mValue.end(); ++it) {
        if ((*it)->type() != kJSONObject) continue;
        JSONNode** member = (*it)->findChild(key);
        if (member == (*it)->end()) continue;
        out.push_back((*member)->type() == kJSONString ? (*member)->text() : std::string());
    }
    return out;
}

JsonMap JsonArray::findMap(std::string_view key, std::string_view value) const
{
    for (JSONNode** it = mValue.begin(); it != mValue.end(); ++it) {
        if ((*it)->type() != kJSONObject) continue;
        JSONNode** member = (*it)->findChild(key);
        if (member != (*it)->end() && (*member)->type() == kJSONString && (*member)->text() == value)
            return JsonMap(**it);
    }
    return JsonMap();
}

JsonMap JsonArray::findMap(std::string_view key, int32_t value) const
{
    for (JSONNode** it = mValue.begin(); it != mValue.end(); ++it) {
        if ((*it)->type() != kJSONObject) continue;
        JSONNode** member = (*it)->findChild(key);
        if (member != (*it)->end() && (*member)->type() == kJSONNumber && (*member)->asInteger() == value)
            return JsonMap(**it);
    }
    return JsonMap();
}

JsonArray JsonArray::filter(std::string_view key, std::string_view value) const
{
    JsonArray out;
    for (JSONNode** it = mValue.begin(); it != mValue.end(); ++it) {
        if ((*it)->type() != kJSONObject) continue;
        JSONNode** member = (*it)->findChild(key);
        if (member != (*it)->end() && (*member)->type() == kJSONString && (*member)->text() == value)
            out.pushNode((*it)->uniqueCopy());
    }
    return out;
}

std::string JsonArray::toJsonString() const
{
    std::string out;
    out.reserve(1024);
    jsonWrite(mValue, -1, true, out);
    return out;
}

std::set<std::string> JsonArray::collectStrings(const std::vector<std::string>& substrings) const
{
    std::set<std::string> out;
    collectFrom(mValue, substrings, out);
    return out;
}

void JsonArray::pushNode(const JSONNode& node)
{
    mValue.detach();
    mValue.internal()->pushChild(node);
}

}  // namespace Vrn
