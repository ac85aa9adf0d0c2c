#include "base/Value.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/linux/TextHelpers.h"

namespace sg {

namespace {

ValueMap* newMap() {
    auto* m = new ValueMap();
    m->max_load_factor(1.0f);
    return m;
}

IntKeyValueMap* newIntKeyMap() {
    auto* m = new IntKeyValueMap();
    m->max_load_factor(1.0f);
    return m;
}

template <typename Map>
void refill(Map& target, const Map& source) {
    target.max_load_factor(source.max_load_factor());
    target = source;
    target.max_load_factor(source.max_load_factor());
}

std::string tabs(int n) { return std::string(static_cast<std::size_t>(n), '\t'); }

}  // namespace

Value::Value() { payload_.raw = 0; }

Value::Value(int v) : Value() {
    type_ = Type::Integer;
    payload_.intVal = v;
}

Value::Value(float v) : Value() {
    type_ = Type::Float;
    payload_.floatVal = v;
}

Value::Value(double v) : Value() {
    type_ = Type::Double;
    payload_.doubleVal = v;
}

Value::Value(bool v) : Value() {
    type_ = Type::Boolean;
    payload_.boolVal = v;
}

Value::Value(const char* v) : Value() {
    type_ = Type::String;
    payload_.stringVal = new std::string(v ? v : "");
}

Value::Value(const std::string& v) : Value() {
    type_ = Type::String;
    payload_.stringVal = new std::string(v);
}

Value::Value(const ValueVector& v) : Value() {
    type_ = Type::Vector;
    payload_.vectorVal = new ValueVector(v);
}

Value::Value(const ValueMap& v) : Value() {
    auto* m = new ValueMap();
    m->max_load_factor(v.max_load_factor());
    m->insert(v.begin(), v.end());
    type_ = Type::Map;
    payload_.mapVal = m;
}

Value::Value(const Value& other) : Value() { *this = other; }

Value::Value(Value&& other) noexcept : Value() {
    payload_ = other.payload_;
    type_ = other.type_;
    other.payload_.raw = 0;
    other.type_ = Type::None;
}

Value::~Value() { clear(); }

Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    changeType(other.type_);
    switch (other.type_) {
        case Type::None: break;
        case Type::Byte: payload_.byteVal = other.payload_.byteVal; break;
        case Type::Integer: payload_.intVal = other.payload_.intVal; break;
        case Type::Float: payload_.floatVal = other.payload_.floatVal; break;
        case Type::Double: payload_.doubleVal = other.payload_.doubleVal; break;
        case Type::Boolean: payload_.boolVal = other.payload_.boolVal; break;
        case Type::String: *payload_.stringVal = *other.payload_.stringVal; break;
        case Type::Vector: *payload_.vectorVal = *other.payload_.vectorVal; break;
        case Type::Map: refill(*payload_.mapVal, *other.payload_.mapVal); break;
        case Type::IntKeyMap: refill(*payload_.intKeyMapVal, *other.payload_.intKeyMapVal); break;
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    clear();
    payload_ = other.payload_;
    type_ = other.type_;
    other.payload_.raw = 0;
    other.type_ = Type::None;
    return *this;
}

Value& Value::operator=(bool v) {
    if (type_ != Type::Boolean) {
        clear();
        type_ = Type::Boolean;
    }
    payload_.boolVal = v;
    return *this;
}

void Value::clear() {
    switch (type_) {
        case Type::String: delete payload_.stringVal; break;
        case Type::Vector: delete payload_.vectorVal; break;
        case Type::Map: delete payload_.mapVal; break;
        case Type::IntKeyMap: delete payload_.intKeyMapVal; break;
        default: break;
    }
    payload_.raw = 0;
    type_ = Type::None;
}

void Value::changeType(Type type) {
    if (type == type_) return;
    clear();
    switch (type) {
        case Type::String: payload_.stringVal = new std::string(); break;
        case Type::Vector: payload_.vectorVal = new ValueVector(); break;
        case Type::Map: payload_.mapVal = newMap(); break;
        case Type::IntKeyMap: payload_.intKeyMapVal = newIntKeyMap(); break;
        default: break;
    }
    type_ = type;
}

int Value::toInt() const {
    switch (type_) {
        case Type::Byte: return payload_.byteVal;
        case Type::Integer: return payload_.intVal;
        case Type::Float: return static_cast<int>(payload_.floatVal);
        case Type::Double: return static_cast<int>(payload_.doubleVal);
        case Type::Boolean: return payload_.boolVal ? 1 : 0;
        case Type::String: return std::atoi(payload_.stringVal->c_str());
        default: return 0;
    }
}

double Value::toDouble() const {
    switch (type_) {
        case Type::Byte: return payload_.byteVal;
        case Type::Integer: return payload_.intVal;
        case Type::Float: return payload_.floatVal;
        case Type::Double: return payload_.doubleVal;
        case Type::Boolean: return payload_.boolVal ? 1.0 : 0.0;
        case Type::String: return parseDecimal(payload_.stringVal->c_str());
        default: return 0.0;
    }
}

float Value::toFloat() const {
    switch (type_) {
        case Type::Float: return payload_.floatVal;
        default: return static_cast<float>(toDouble());
    }
}

bool Value::toBool() const {
    switch (type_) {
        case Type::Byte: return payload_.byteVal != 0;
        case Type::Integer: return payload_.intVal != 0;
        case Type::Float: return payload_.floatVal != 0.0f;
        case Type::Double: return payload_.doubleVal != 0.0;
        case Type::Boolean: return payload_.boolVal;
        case Type::String: return *payload_.stringVal != "0" && *payload_.stringVal != "false";
        default: return false;
    }
}

std::string Value::toString() const {
    char buffer[512];
    switch (type_) {
        case Type::Byte: return std::string(1, static_cast<char>(payload_.byteVal));
        case Type::Integer: return std::to_string(payload_.intVal);
        case Type::Float: {
            // Large magnitudes need more room than the buffer; measure first.
            int n = std::snprintf(buffer, sizeof buffer, "%.7f", static_cast<double>(payload_.floatVal));
            if (n >= static_cast<int>(sizeof buffer)) {
                std::string s(static_cast<std::size_t>(n) + 1, '\0');
                std::snprintf(s.data(), s.size(), "%.7f", static_cast<double>(payload_.floatVal));
                s.resize(static_cast<std::size_t>(n));
                return s;
            }
            return buffer;
        }
        case Type::Double: {
            int n = std::snprintf(buffer, sizeof buffer, "%.16f", payload_.doubleVal);
            if (n >= static_cast<int>(sizeof buffer)) {
                std::string s(static_cast<std::size_t>(n) + 1, '\0');
                std::snprintf(s.data(), s.size(), "%.16f", payload_.doubleVal);
                s.resize(static_cast<std::size_t>(n));
                return s;
            }
            return buffer;
        }
        case Type::Boolean: return payload_.boolVal ? "true" : "false";
        case Type::String: return *payload_.stringVal;
        default: return std::string();
    }
}

std::string Value::describeAtDepth(int depth) const {
    std::string out;
    switch (type_) {
        case Type::Vector: {
            if (depth > 0) out += "\n";
            out += tabs(depth) + "[\n";
            int i = 0;
            for (const Value& v : *payload_.vectorVal) {
                out += tabs(depth + 1) + std::to_string(i++) + ": " + v.describeAtDepth(depth + 1);
            }
            out += tabs(depth) + "]\n";
            break;
        }
        case Type::Map: {
            if (depth > 0) out += "\n";
            out += tabs(depth) + "{\n";
            for (const auto& [key, v] : *payload_.mapVal)
                out += tabs(depth + 1) + key + ": " + v.describeAtDepth(depth + 1);
            out += tabs(depth) + "}\n";
            break;
        }
        case Type::IntKeyMap: {
            if (depth > 0) out += "\n";
            out += tabs(depth) + "{\n";
            for (const auto& [key, v] : *payload_.intKeyMapVal)
                out += tabs(depth + 1) + std::to_string(key) + ": " + v.describeAtDepth(depth + 1);
            out += tabs(depth) + "}\n";
            break;
        }
        default: out += toString() + "\n"; break;
    }
    return out;
}

std::string Value::getDescriptionText() const { return "\n" + describeAtDepth(0); }

}  // namespace sg
